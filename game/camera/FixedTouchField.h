#pragma once
// The look area of the screen: an invisible widget that turns a finger held and dragged on it into
// the finger's movement each frame, in screen pixels, which the camera rig turns into yaw and pitch.
//
// The finger is followed by its pointer id used as an index into the current touches, which is the
// same finger as long as the fingers that went down before it are still down; a mouse press (or an
// index no longer in the list) follows the mouse position instead.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace sl {

class InputSystem;

class FixedTouchField : public Component, public PointerHandler {
public:
    Vector2 TouchDist;   // the pointer's movement during the last frame; (0, 0) while not pressed
    Vector2 PointerOld;  // the pointer position at the last sample
    bool Pressed = false;

    // Takes this frame's sample once (the rig calls it before reading TouchDist, so the order of
    // the per-frame updates does not matter).
    void sample();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onFirstFrame() override;
    void onUpdate() override { sample(); }
    void onDisable() override;
    void describeState(StateOut& out) const override;

protected:
    int PointerId = 0;  // finger id of the press; negative for the mouse

private:
    InputSystem* input_ = nullptr;
    int sampledFrame_ = -1;
};

}  // namespace sl
