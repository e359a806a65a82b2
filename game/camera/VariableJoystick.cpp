/*
 * Lets a stick change its mode at run time by adding a step of its own around the Joystick base.
 * SetMode() sets how the background rests, shown in its fixed place or hidden; in the other two
 * modes a press shows it and the release hides it. Each override still calls the base.
 */
#include "game/camera/VariableJoystick.h"

#include "engine/core/StateOut.h"
#include "engine/ui/RectTransform.h"

namespace sl {

void VariableJoystick::onFirstFrame() {
    Joystick::onFirstFrame();
    // Recorded before SetMode(), which in the fixed mode would otherwise move the background to a
    // place not yet known.
    if (RectTransform* b = background.get()) fixedPosition = b->anchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        if (RectTransform* b = background.get()) b->setAnchoredPosition(fixedPosition);
        showBackground(true);
    } else {
        showBackground(false);
    }
}

void VariableJoystick::onPointerDown(const PointerEvent& e) {
    // Asked before the base call, while held() still speaks of an earlier finger: a second one
    // must not pull the background away.
    if (joystickType != JoystickType::Fixed && ready() && !held()) showBackgroundAt(e.position);
    Joystick::onPointerDown(e);
}

void VariableJoystick::onPointerUp(const PointerEvent& e) {
    // Also asked first, since the base call may let go of the pointer that holds(e) checks.
    if (joystickType != JoystickType::Fixed && holds(e)) showBackground(false);
    Joystick::onPointerUp(e);
}

void VariableJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius) {
    if (joystickType == JoystickType::Dynamic) followFinger(magnitude, normalised, radius, moveThreshold);
    Joystick::HandleInput(magnitude, normalised, radius);
}

void VariableJoystick::describeState(StateOut& out) const {
    Joystick::describeState(out);
    out.add("moveThreshold", moveThreshold);
    out.add("joystickType", joystickType == JoystickType::Floating ? "Floating"
                            : joystickType == JoystickType::Dynamic ? "Dynamic"
                                                                    : "Fixed");
    out.add("fixedPosition", Vector3{fixedPosition.x, fixedPosition.y, 0});
}

}  // namespace sl
