/*
 * Turns the frame and second limits into one frame count, or a message saying why the run is
 * refused. When both are given both are checked, but the frame count wins. The screenshot check
 * comes last because it needs the final count.
 */
#include "app/RunLength.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace sl {
namespace {

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

RunLength checkRunLength(const RunLengthArgs& args) {
    RunLength out;
    // A run of more than this is a typing slip (over a year at 60 frames a second fits in an int).
    constexpr int kMaxFrames = std::numeric_limits<int>::max() / 2;
    if (args.frames) {
        if (*args.frames < 1) {
            out.problem = "--frames " + std::to_string(*args.frames) + ": the number of frames must be at least 1";
            return out;
        }
        out.frames = *args.frames;
    }
    if (args.seconds) {
        const double s = *args.seconds;
        if (!std::isfinite(s) || s <= 0) {
            out.problem = "--seconds " + shortNumber(s) + ": must be a finite number of seconds above 0";
            return out;
        }
        // Rounded because the division can land just off a whole number. At 1/60 s a frame, 0.5 s
        // gives 30 frames, and 0.005 s gives 0, which is refused below.
        const double frames = std::round(s / args.frameSeconds);
        // Compared as a double, before the cast: converting an out-of-range value to int is
        // undefined.
        if (frames > kMaxFrames) {
            out.problem = "--seconds " + shortNumber(s) + ": longer than a run can be (" +
                          std::to_string(static_cast<long long>(kMaxFrames * args.frameSeconds)) + " seconds at most)";
            return out;
        }
        if (frames < 1) {
            out.problem = "--seconds " + shortNumber(s) + ": shorter than one frame";
            return out;
        }
        if (!args.frames) out.frames = static_cast<int>(frames);
    }
    const int shotFrame = args.screenshotFrame < 1 ? 60 : args.screenshotFrame;
    // A run that ends exactly on shotFrame passes: against frame 60, 60 frames are enough and 59
    // are refused.
    if (args.screenshot && out.frames > 0 && out.frames < shotFrame) {
        out.problem = "--screenshot would never be written: the run ends at frame " + std::to_string(out.frames) +
                      ", before frame " + std::to_string(shotFrame) + " (--screenshot-frame)";
    }
    return out;
}

}  // namespace sl
