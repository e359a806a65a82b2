#pragma once
// A floating stick whose background follows a thumb that drags beyond it.
#include "game/camera/FloatingJoystick.h"

namespace sl {

class DynamicJoystick : public FloatingJoystick {
public:
    float moveThreshold = 1;  // input magnitude past which the background follows (kept positive)
    float MoveThreshold() const { return moveThreshold; }
    void setMoveThreshold(float v) { moveThreshold = std::abs(v); }

    void onFirstFrame() override;
    void describeState(StateOut& out) const override;

protected:
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius) override;
};

}  // namespace sl
