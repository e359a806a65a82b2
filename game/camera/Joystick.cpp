/*
 * Turns the pointer that holds the stick into an input vector, a handle position and two virtual
 * axis values. A press claims the stick and is handled as a first drag; a drag measures the offset
 * from the background's centre, passes it through FormatInput and the overridable HandleInput,
 * moves the handle and writes the axes. Release or disabling clears the input and writes the axes
 * again. Presses are ignored until onFirstFrame has found the canvas and both parts.
 */
#include "game/camera/Joystick.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace sl {

void Joystick::onFirstFrame() {
    setHandleRange(handleRange);
    setDeadZone(deadZone);
    baseRect = getComponent<RectTransform>();
    RectTransform* own = baseRect.get();
    canvas = own ? own->canvas() : nullptr;
    if (!canvas) Log::error("The Joystick is not placed inside a canvas");
    canvas_ready_ = canvas && background && handle;
    // onDrag takes the background's screen position as its centre, which relies on the pivot being
    // in the middle.
    if (RectTransform* b = background.get()) b->setPivot({0.5f, 0.5f});
    if (RectTransform* h = handle.get()) {
        h->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        h->setPivot({0.5f, 0.5f});
        h->setAnchoredPosition({0, 0});
    }
    if (InputSystem* in = engine().system<InputSystem>()) {
        // registerAxis hands back the axis already registered under the name, if any.
        m_HorizontalVirtualAxis = &in->registerAxis(horizontalAxisName);
        m_VerticalVirtualAxis = &in->registerAxis(verticalAxisName);
    }
}

void Joystick::onPointerDown(const PointerEvent& e) {
    if (!canvas_ready_ || pointer_ != kNoPointer) return;
    pointer_ = e.pointerId;
    onDrag(e);
}

void Joystick::onDrag(const PointerEvent& e) {
    RectTransform* back = background.get();
    RectTransform* knob = handle.get();
    const Canvas* c = canvas.get();
    if (!canvas_ready_ || !holds(e) || !back || !knob || !c) return;
    const Vector2 centre = back->screenPosition();
    const Vector2 radius = back->size() * 0.5f;
    const float scale = c->scaleFactor();
    const Vector2 offset = e.position - centre;
    // The offset is in screen pixels and the radius in canvas units, so the scale factor joins
    // them: a radius of 100 at scale 2 spans 200 pixels, and a finger 50 pixels to the right gives
    // 0.25. A side without size gives 0 instead of a division by zero.
    input = {radius.x > 0 ? offset.x / (radius.x * scale) : 0, radius.y > 0 ? offset.y / (radius.y * scale) : 0};
    // Runs before the magnitude is taken, so a sideways slip on a vertical stick counts neither
    // toward the dead zone nor toward moving the background.
    FormatInput();
    HandleInput(input.magnitude(), input.normalized(), radius);
    // The handle shows the input before snapping, which is applied only when Horizontal and
    // Vertical are read.
    knob->setAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
    writeAxes();
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (!holds(e)) return;
    pointer_ = kNoPointer;
    input = Vector2::zero();
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({0, 0});
    // Without this write the axes would keep the last drag's values after the finger has lifted.
    writeAxes();
}

void Joystick::onDisable() {
    // Ends the hold as a normal release. The call is virtual, so a derived stick's own release
    // steps run too.
    if (pointer_ != kNoPointer) onPointerUp(PointerEvent{pointer_, {}, {}, {}, true});
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input = {input.x, 0};
    else if (axisOptions == AxisOptions::Vertical) input = {0, input.y};
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2) {
    // Input between the dead zone and 1 is not rescaled: with a dead zone of 0.2, a magnitude of
    // 0.2 gives 0 while 0.21 stays 0.21. Longer input keeps its direction at length 1.
    if (magnitude <= deadZone) input = Vector2::zero();
    else if (magnitude > 1) input = normalised;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
        // The angle from straight up, 0 to 180 degrees, is the same for left and right. Horizontal
        // drops out within 22.5 degrees of up or down, vertical within 22.5 degrees of level, so
        // snapping both gives eight directions: up and right at 45 degrees sets both to 1, at 80
        // only the horizontal one.
        const float angle = Vector3::angle({input.x, input.y, 0}, Vector3::up());
        if (snapAxis == AxisOptions::Horizontal) {
            if (angle < 22.5f || angle > 157.5f) return 0;
            return value > 0 ? 1.0f : -1.0f;
        }
        if (angle > 67.5f && angle < 112.5f) return 0;
        return value > 0 ? 1.0f : -1.0f;
    }
    return value > 0 ? 1.0f : -1.0f;
}

void Joystick::writeAxes() {
    if (m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->update(Horizontal());
    if (m_VerticalVirtualAxis) m_VerticalVirtualAxis->update(Vertical());
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
    const RectTransform* base = baseRect.get();
    const RectTransform* back = background.get();
    Vector2 local;
    if (!base || !back || !base->screenPointToLocalPoint(screenPosition, local)) return {0, 0};
    const Vector2 size = base->size();
    const Vector2 anchor = back->anchorMax();
    const Vector2 pivot = base->pivot();
    // Moves the origin from the stick's pivot to the background's anchor: with width 400, pivot
    // 0.5 and anchor 0, a local x of -50 becomes 150.
    return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

void Joystick::showBackground(bool shown) {
    if (RectTransform* b = background.get()) b->gameObject().setActive(shown);
}

void Joystick::showBackgroundAt(Vector2 screenPosition) {
    if (RectTransform* b = background.get()) b->setAnchoredPosition(ScreenPointToAnchoredPosition(screenPosition));
    showBackground(true);
}

void Joystick::followFinger(float magnitude, Vector2 normalised, Vector2 radius, float threshold) {
    RectTransform* b = background.get();
    if (!b || magnitude <= threshold) return;
    const float beyond = magnitude - threshold;
    // Moves by the overshoot only: at magnitude 1.5, threshold 1 and radius 100 the background
    // shifts 50 units, which leaves the finger right at the threshold.
    b->setAnchoredPosition(b->anchoredPosition() + Vector2{normalised.x * beyond * radius.x, normalised.y * beyond * radius.y});
}

void Joystick::describeState(StateOut& out) const {
    out.add("horizontal", Horizontal());
    out.add("vertical", Vertical());
    out.add("held", pointer_ != kNoPointer);
    // The same under the stick's own names, with its settings and where its parts are.
    out.add("input", Vector3{input.x, input.y, 0});
    out.add("Horizontal", Horizontal());
    out.add("Vertical", Vertical());
    out.add("handleRange", handleRange);
    out.add("deadZone", deadZone);
    out.add("axisOptions", axisOptions == AxisOptions::Horizontal ? "Horizontal"
                           : axisOptions == AxisOptions::Vertical ? "Vertical"
                                                                  : "Both");
    out.add("snapX", snapX);
    out.add("snapY", snapY);
    out.add("horizontalAxisName", horizontalAxisName);
    out.add("verticalAxisName", verticalAxisName);
    const RectTransform* knob = handle.get();
    const Vector2 knobAt = knob ? knob->anchoredPosition() : Vector2::zero();
    out.add("handlePosition", Vector3{knobAt.x, knobAt.y, 0});
    const RectTransform* back = background.get();
    const Vector2 backAt = back ? back->anchoredPosition() : Vector2::zero();
    out.add("backgroundPosition", Vector3{backAt.x, backAt.y, 0});
    out.add("backgroundShown", back && back->gameObject().activeSelf());
}

}  // namespace sl
