#include "engine/script/detail/PointerStroke.h"

#include "engine/input/Input.h"

namespace sl::detail {

void PointerStroke::begin(InputSystem& input, Vector2 start, Vector2 delta, int moveFrames) {
    start_ = start;
    delta_ = delta;
    moveFrames_ = moveFrames < 0 ? 0 : moveFrames;
    step_ = 0;
    active_ = true;
    input.injectTouchBegin(kStrokeFinger, start_);
}

bool PointerStroke::advance(InputSystem& input) {
    if (!active_) return true;
    ++step_;
    if (step_ <= moveFrames_) {
        // Each step lands on its exact fraction of the way, so rounding never drifts the total.
        const float t = static_cast<float>(step_) / static_cast<float>(moveFrames_);
        input.injectTouchMove(kStrokeFinger, start_ + delta_ * t);
        return false;
    }
    if (step_ == moveFrames_ + 1) {
        input.injectTouchEnd(kStrokeFinger, start_ + delta_);
        return false;
    }
    active_ = false;
    return true;
}

}  // namespace sl::detail
