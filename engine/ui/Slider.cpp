/*
 * Keeps a value within a range and maps it both ways: to the anchors of the fill and handle, and
 * back from a pointer position. Presses and drags run through setFromPointer() and
 * setNormalizedValue() to setValue(), which shows the value and notifies listeners when it really
 * changes. Placing by anchors lets the fill and handle follow their parent's size.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace sl {

float Slider::clampValue(float v) const {
    // NaN and both infinities fall back to the lower bound.
    if (!std::isfinite(v)) v = min_;
    v = mathf::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Clamps the old value to the new range and notifies if that moves it: 8 becomes 5 in 0 to 5.
    setValue(value_);
    // Needed even when the value stays, since its fraction may not: 5 is half of 0 to 10 but a
    // quarter of 0 to 20.
    showValue();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole step stays
    // silent.
    if (next == value_) return;
    value_ = next;
    showValue();
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    showValue();
}

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float t) { setValue(mathf::lerp(min_, max_, t)); }

void Slider::setFillRect(RectTransform* fill) {
    fill_ = fill;
    showValue();
}

void Slider::setHandleRect(RectTransform* handle) {
    handle_ = handle;
    showValue();
}

void Slider::showValue() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // Replaces the coordinate on the slider's axis and leaves the other as the layout set it.
    auto along = [&](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fill_.get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        if (reversed) {
            // Reversed directions fill from the far end: at t 0.3 the fill covers 0.7 to 1.
            min = along(min, 1 - t);
            max = along(max, 1);
        } else {
            min = along(min, 0);
            max = along(max, t);
        }
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handle_.get()) {
        const float at = reversed ? 1 - t : t;
        handle->setAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

bool Slider::setFromPointer(const PointerEvent& e) {
    const RectTransform* rt = getComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->screenPointToLocalPoint(e.position, local)) return false;
    const UiRect r = rt->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0) return false;
    // With width 200 and pivot 0.5, r.x is -100, so local x 50 gives 150 / 200 = 0.75, or 0.25
    // from right to left.
    float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    // A captured pointer may leave the slider, so the fraction is held at the nearer end.
    setNormalizedValue(mathf::clamp01(t));
    return true;
}

void Slider::onEnable() {
    Selectable::onEnable();
    showValue();
}

void Slider::pressed(const PointerEvent& e) { setFromPointer(e); }

void Slider::onDrag(const PointerEvent& e) {
    // A second finger on the widget sends drags too; the value follows the one that pressed first.
    if (interactable() && isPressed() && e.pointerId == pressingPointer()) setFromPointer(e);
}

}  // namespace sl
