#pragma once
// A stick whose mode (fixed, floating or dynamic) can be switched while the game runs, e.g. from
// a settings choice.
#include "game/camera/Joystick.h"
#include "game/camera/JoystickType.h"

namespace sl {

class VariableJoystick : public Joystick {
public:
    float moveThreshold = 1;  // as DynamicJoystick's (kept positive)
    JoystickType joystickType = JoystickType::Fixed;
    Vector2 fixedPosition;  // the background's place in the fixed mode (first frame)

    float MoveThreshold() const { return moveThreshold; }
    void setMoveThreshold(float v) { moveThreshold = std::abs(v); }
    void SetMode(JoystickType type);

    void onFirstFrame() override;
    void describeState(StateOut& out) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

protected:
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius) override;
};

}  // namespace sl
