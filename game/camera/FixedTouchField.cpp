/*
 * Records which pointer pressed the field and turns its position into a movement per frame. A
 * press stores the starting point; sample then subtracts the last position from the current one
 * and keeps the current one for the next frame.
 */
#include "game/camera/FixedTouchField.h"

#include "engine/core/Engine.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"

namespace sl {

void FixedTouchField::onFirstFrame() { input_ = engine().system<InputSystem>(); }

void FixedTouchField::onPointerDown(const PointerEvent& e) {
    Pressed = true;
    PointerId = e.pointerId;
    // Starting from the press position keeps the first sample from jumping by the distance to
    // where the previous drag ended.
    PointerOld = e.position;
}

void FixedTouchField::onPointerUp(const PointerEvent&) { Pressed = false; }

void FixedTouchField::onDisable() {
    // A switched-off control lets go, so the rig does not keep reading a button nobody holds.
    if (Pressed) onPointerUp(PointerEvent{PointerId, PointerOld, {}, PointerOld, true});
}

void FixedTouchField::sample() {
    if (!input_) input_ = engine().system<InputSystem>();
    if (!input_) return;
    // A second sample in the same input frame would measure from the position just stored and
    // overwrite the movement with zero.
    if (sampledFrame_ == input_->inputFrame()) return;
    sampledFrame_ = input_->inputFrame();
    if (!Pressed) {
        TouchDist = Vector2::zero();
        return;
    }
    Vector2 p;
    if (const Touch* t = PointerId >= 0 ? input_->touch(PointerId) : nullptr)
        p = t->position;
    else
        p = input_->mousePosition();
    TouchDist = p - PointerOld;
    PointerOld = p;
}

void FixedTouchField::describeState(StateOut& out) const {
    out.add("Pressed", Pressed);
    out.add("TouchDist", Vector3{TouchDist.x, TouchDist.y, 0});
    out.add("PointerOld", Vector3{PointerOld.x, PointerOld.y, 0});
    out.add("PointerId", PointerId);
}

}  // namespace sl
