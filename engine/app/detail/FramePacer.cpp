#include "engine/app/detail/FramePacer.h"

namespace sl::detail {

FramePacer::Clock::duration FramePacer::sleepAfterFrame(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        next_ = {};
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (next_ == Clock::time_point{}) next_ = now;
    next_ += period;  // the end of this frame's period
    if (now > next_ + period) next_ = now;  // more than a frame behind: start afresh from here
    return next_ > now ? next_ - now : Clock::duration::zero();
}

}  // namespace sl::detail
