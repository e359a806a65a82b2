#pragma once
// Holds the loop to a target frame rate by sleeping out what is left of each frame. Deadlines are
// spaced exactly one period apart, so small oversleeps do not add up; a loop that falls more than
// a frame behind starts afresh rather than rushing to catch up.
#include <chrono>

namespace sl::detail {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to sleep after a frame that ended at `now`, for `framesPerSecond` (<= 0: no cap).
    Clock::duration sleepAfterFrame(Clock::time_point now, int framesPerSecond);
    void reset() { next_ = {}; }

private:
    Clock::time_point next_{};
};

}  // namespace sl::detail
