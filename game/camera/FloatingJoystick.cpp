#include "game/camera/FloatingJoystick.h"

#include "engine/ui/RectTransform.h"

namespace sl {

void FloatingJoystick::onFirstFrame() {
    Joystick::onFirstFrame();
    showBackground(false);
}

void FloatingJoystick::onPointerDown(const PointerEvent& e) {
    // A second finger on a held stick moves nothing: only the first one drives it.
    if (ready() && !held()) showBackgroundAt(e.position);
    Joystick::onPointerDown(e);
}

void FloatingJoystick::onPointerUp(const PointerEvent& e) {
    if (holds(e)) showBackground(false);
    Joystick::onPointerUp(e);
}

}  // namespace sl
