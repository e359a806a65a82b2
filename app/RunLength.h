#pragma once
// How long a run lasts, from --frames and --seconds, checked before anything starts: a count that
// is not a positive whole number of frames a run can reach is refused with a message.
#include <optional>
#include <string>

namespace sl {

struct RunLengthArgs {
    std::optional<int> frames;      // --frames, when given
    std::optional<double> seconds;  // --seconds, when given
    bool screenshot = false;        // --screenshot is given
    int screenshotFrame = -1;       // --screenshot-frame (below 1: the default, 60)
    double frameSeconds = 1.0 / 60.0;
};

struct RunLength {
    int frames = 0;        // 0: no limit (a window runs until closed, headless runs 600 frames)
    std::string problem;   // not empty: refuse to start, with this message
};

RunLength checkRunLength(const RunLengthArgs& args);

}  // namespace sl
