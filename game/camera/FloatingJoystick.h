#pragma once
// The stick that appears where the thumb goes down (anywhere on its area) and hides when it lifts.
#include "game/camera/Joystick.h"

namespace sl {

class FloatingJoystick : public Joystick {
public:
    void onFirstFrame() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace sl
