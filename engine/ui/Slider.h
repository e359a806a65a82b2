#pragma once
// A slider: a value between minValue and maxValue, set by pressing or dragging along the slider's
// rectangle (the pointer's position along it, in `direction`). Changing the value runs the
// value-changed handlers with the new value. The fill rectangle's far anchor and the handle's anchors
// follow the value, so a fill child stretched over the slider shows the level and a handle child
// sits at it. A slider that is not interactable is a read-out (a health bar).
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace sl {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // The range; the value is clamped into it (running the handlers if that changes it). A reversed
    // range is put in order.
    void setRange(float min, float max);
    void setWholeNumbers(bool on);
    // Clamped (and rounded with wholeNumbers); runs the handlers when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;  // 0 .. 1 along the range
    void setNormalizedValue(float t);

    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void onEnable() override;
    void onDrag(const PointerEvent& e) override;

protected:
    void pressed(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    bool setFromPointer(const PointerEvent& e);
    void showValue();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace sl
