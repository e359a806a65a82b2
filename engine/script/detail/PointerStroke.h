#pragma once
// The scripted finger behind `click` and `drag`: it goes down on a point, moves in equal steps over
// a number of frames, lets go, and then waits one frame so the game has seen the release before the
// script goes on. One step per frame, injected through the input system as a real touch.
#include "engine/math/Math.h"

#include <cstdint>

namespace sl {
class InputSystem;
}

namespace sl::detail {

// Finger keys the runner hands the input system: far from any platform's finger ids, so scripted
// touches never merge with real ones on a windowed run.
constexpr std::int64_t kScriptFingerBase = std::int64_t{1} << 40;
constexpr std::int64_t kStrokeFinger = kScriptFingerBase + 1000;

class PointerStroke {
public:
    // Presses at `start` now; `moveFrames` 0 is a click (down, then up the next frame).
    void begin(InputSystem& input, Vector2 start, Vector2 delta, int moveFrames);
    // Takes the next frame's step; true once the stroke is over (the frame after the release).
    bool advance(InputSystem& input);
    bool active() const { return active_; }

private:
    Vector2 start_, delta_;
    int moveFrames_ = 0;
    int step_ = 0;
    bool active_ = false;
};

}  // namespace sl::detail
