/*
 * Adds a background that follows the finger to the floating stick's input handling.
 */
#include "game/camera/DynamicJoystick.h"

#include "engine/core/StateOut.h"
#include "engine/ui/RectTransform.h"

namespace sl {

void DynamicJoystick::onFirstFrame() {
    setMoveThreshold(moveThreshold);
    FloatingJoystick::onFirstFrame();
}

void DynamicJoystick::HandleInput(float magnitude, Vector2 normalised, Vector2 radius) {
    // Both calls get the magnitude from before clamping, so the background can follow a finger
    // past the rim while the input still ends at length 1.
    followFinger(magnitude, normalised, radius, moveThreshold);
    Joystick::HandleInput(magnitude, normalised, radius);
}

void DynamicJoystick::describeState(StateOut& out) const {
    FloatingJoystick::describeState(out);
    out.add("moveThreshold", moveThreshold);
}

}  // namespace sl
