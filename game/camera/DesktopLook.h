#pragma once
// Looking around on a desktop: the mouse, while the window holds the pointer, and the gamepad's
// right stick. Both come out as a look movement in screen pixels, the unit of a finger's drag, so
// the camera rig turns them with the same gains and the same sensitivity.
//
// A left click on the game view (not on a control) makes the window hold the pointer; Esc, pausing
// or leaving the window lets it go. While held, the left button fires ("Fire1").
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace sl {

class InputSystem;
class UiSystem;
class VirtualButton;
class FixedTouchField;

class DesktopLook : public Component {
public:
    float m_MousePixelsPerCount = 1.0f;    // a mouse count is worth this many pixels of drag
    float m_StickPixelsPerSecond = 900.0f;  // a full right stick drags this far each second
    bool m_CaptureOnClick = true;

    // This frame's look movement (mouse while captured, plus the right stick), in drag pixels.
    Vector2 lookDelta() const;

    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;
    void describeState(StateOut& out) const override;

private:
    bool clickIsOnGameView() const;
    void setFiring(bool on);

    InputSystem* input_ = nullptr;
    UiSystem* ui_ = nullptr;
    VirtualButton* fire_ = nullptr;
    int escape_ = -1;  // the key that lets the pointer go
    bool firing_ = false;
};

}  // namespace sl
