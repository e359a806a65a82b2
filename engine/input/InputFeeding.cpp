// Feeding events into the queue the input stage applies.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputLimits.h"

#include <cmath>

namespace sl {

using detail::validMouseButton;

// Resolves the name at once, so an unknown key is reported at the call and nothing is queued for
// it.
void InputSystem::injectKey(std::string_view key, bool down) {
    const KeyCode code = keys::fromName(key);
    if (code == kNoKey) {
        Log::error("input: unknown key name '{}'", key);
        return;
    }
    injectKey(code, down);
}

void InputSystem::injectKey(KeyCode key, bool down) {
    // The same bounds keyHeld checks before it indexes keys_. Codes outside them are dropped
    // without a message.
    if (key < 0 || key >= keys::count()) return;
    DeviceEvent e;
    e.type = DeviceEvent::Type::Key;
    e.code = key;
    e.down = down;
    queue_.push_back(e);
}

void InputSystem::injectMouseMove(Vector2 p) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::MouseMove;
    e.position = p;
    queue_.push_back(e);
}

void InputSystem::injectMouseMotion(Vector2 delta) {
    // A NaN or infinity would spoil every sum it is added to, so such a delta never enters the
    // queue.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    DeviceEvent e;
    e.type = DeviceEvent::Type::MouseMotion;
    // The movement travels in the position field; the event type says how to read it.
    e.position = delta;
    queue_.push_back(e);
}

// Takes effect at once, unlike the inject calls, which wait for the input stage. Asking for the
// current state again does nothing.
void InputSystem::setPointerCaptured(bool captured) {
    if (captured == pointerCaptured_) return;
    pointerCaptured_ = captured;
    if (captured && mouseTouchActive_) {
        // The finger the mouse was emulating lifts where it is: it must not drag on while captured.
        touches_.end(detail::kMouseTouchSource, mousePosition_, true, clock_.stampNow());
        // Cleared together with the touch, so that capturing again later does not end the same
        // touch twice.
        mouseTouchActive_ = false;
    }
}

void InputSystem::injectMouseButton(int button, bool down) {
    // The event carries no position of its own, so a press meant for another spot needs its mouse
    // move injected first.
    if (!validMouseButton(button)) return;
    DeviceEvent e;
    e.type = DeviceEvent::Type::MouseButton;
    e.code = button;
    e.down = down;
    queue_.push_back(e);
}

void InputSystem::injectScroll(float notches) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::Scroll;
    e.value = notches;
    queue_.push_back(e);
}

void InputSystem::injectTouchBegin(std::int64_t finger, Vector2 p) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::TouchBegin;
    e.finger = finger;
    e.position = p;
    queue_.push_back(e);
}

void InputSystem::injectTouchMove(std::int64_t finger, Vector2 p) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::TouchMove;
    e.finger = finger;
    e.position = p;
    queue_.push_back(e);
}

void InputSystem::injectTouchEnd(std::int64_t finger, Vector2 p) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::TouchEnd;
    e.finger = finger;
    e.position = p;
    queue_.push_back(e);
}

void InputSystem::injectTouchCancel(std::int64_t finger) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::TouchCancel;
    e.finger = finger;
    queue_.push_back(e);
}

void InputSystem::injectGamepadConnected(bool connected) {
    DeviceEvent e;
    e.type = DeviceEvent::Type::PadConnected;
    // `down` doubles as the connected flag for this event type.
    e.down = connected;
    queue_.push_back(e);
}

void InputSystem::injectGamepadButton(GamepadButton b, bool down) {
    const int i = static_cast<int>(b);
    // Count is refused too, since padButtons_ has exactly Count elements.
    if (i < 0 || i >= static_cast<int>(GamepadButton::Count)) return;
    DeviceEvent e;
    e.type = DeviceEvent::Type::PadButton;
    e.code = i;
    e.down = down;
    queue_.push_back(e);
}

void InputSystem::injectGamepadAxis(GamepadAxis a, float value) {
    const int i = static_cast<int>(a);
    // The finite check has to come before the clamp below, because a NaN compares false with both
    // limits and could pass through it.
    if (i < 0 || i >= static_cast<int>(GamepadAxis::Count) || !std::isfinite(value)) return;
    DeviceEvent e;
    e.type = DeviceEvent::Type::PadAxis;
    e.code = i;
    // Sticks and triggers share this clamp: 1.3 is queued as 1.
    e.value = mathf::clamp(value, -1.0f, 1.0f);
    queue_.push_back(e);
}

void InputSystem::setScreenSize(int width, int height) {
    // A refusal keeps the old pair whole: 1920 x 0 does not change the width either.
    if (width <= 0 || height <= 0) {
        Log::error("input: screen size {} x {} refused; keeping {} x {}", width, height, screenWidth_, screenHeight_);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

// Queued like other events, so held states stay readable until the next input stage applies it.
void InputSystem::injectReleaseAll() {
    DeviceEvent e;
    e.type = DeviceEvent::Type::ReleaseAll;
    queue_.push_back(e);
}

}  // namespace sl
