/*
 * Combines mouse motion and the gamepad's right stick into one look movement, and runs the pointer
 * capture that decides whether the mouse counts. onUpdate moves between two states: free, where a
 * click on the game view captures the pointer, and captured, where the left button drives the
 * virtual "Fire1" until the pointer is let go. lookDelta only reads, and gives zero until
 * onFirstFrame has found the input system.
 */
#include "game/camera/DesktopLook.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/camera/ButtonDrag.h"

namespace sl {

void DesktopLook::onFirstFrame() {
    input_ = engine().system<InputSystem>();
    ui_ = engine().system<UiSystem>();
    if (input_) fire_ = &input_->registerButton("Fire1");
    escape_ = keys::fromName("escape");
}

Vector2 DesktopLook::lookDelta() const {
    if (!input_) return {};
    Vector2 d;
    if (input_->pointerCaptured()) d += input_->mouseMotion() * m_MousePixelsPerCount;
    if (input_->gamepadConnected()) {
        // Game time: a paused game does not turn.
        const float dt = engine().time().deltaTime;
        // The stick gives a rate, so it is scaled by time: at 900 pixels per second, a full stick
        // adds 18 pixels in a 0.02 s frame. Mouse motion is already a distance.
        d += Vector2{input_->gamepadAxis(GamepadAxis::RightX), input_->gamepadAxis(GamepadAxis::RightY)} *
             (m_StickPixelsPerSecond * dt);
    }
    return d;
}

bool DesktopLook::clickIsOnGameView() const {
    if (!ui_) return true;
    GameObject* pressed = ui_->pressedObject(kMousePointerId);
    // Nothing under the pointer, or the look field itself: the click was meant for the camera.
    if (!pressed) return true;
    const FixedTouchField* field = pressed->getComponent<FixedTouchField>();
    // A ButtonDrag can also be found as a touch field, yet it counts as a control, so a click on
    // it does not capture.
    return field && !dynamic_cast<const ButtonDrag*>(field);
}

void DesktopLook::setFiring(bool on) {
    // Acts only on a change, so the button gets one press and one release although onUpdate calls
    // this every frame.
    if (on == firing_ || !fire_) return;
    firing_ = on;
    on ? fire_->press() : fire_->release();
}

void DesktopLook::onUpdate() {
    if (!input_) return;
    const bool paused = engine().time().timeScale == 0.0f;
    if (input_->pointerCaptured()) {
        if (paused || (escape_ != kNoKey && input_->keyPressed(escape_))) {
            input_->setPointerCaptured(false);
            setFiring(false);
            return;
        }
        // Firing needs a new press: the click that captured the pointer may still be down in the
        // next frame and must not fire.
        if (input_->mouseButtonPressed(0)) setFiring(true);
        if (!input_->mouseButtonHeld(0)) setFiring(false);
        return;
    }
    setFiring(false);
    if (m_CaptureOnClick && !paused && input_->mousePresent() && input_->mouseButtonPressed(0) && clickIsOnGameView())
        input_->setPointerCaptured(true);
}

void DesktopLook::onDisable() {
    setFiring(false);
    if (input_ && input_->pointerCaptured()) input_->setPointerCaptured(false);
}

void DesktopLook::describeState(StateOut& out) const {
    out.add("pointerCaptured", input_ && input_->pointerCaptured());
    out.add("firing", firing_);
}

}  // namespace sl
