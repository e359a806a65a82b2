#pragma once
// Times the passes of each drawn frame (see PassTiming). With device timer queries, a timestamp is
// written at every pass boundary and read back three frames later, once the device is done with it.
#include "engine/render/RenderPass.h"

#include <epoxy/gl.h>

#include <array>
#include <chrono>

namespace sl::detail {

class GlPassTimer {
public:
    GlPassTimer() = default;
    ~GlPassTimer();
    GlPassTimer(const GlPassTimer&) = delete;
    GlPassTimer& operator=(const GlPassTimer&) = delete;

    // Asked-for mode; GpuQueries becomes CpuFinish where the context has no timestamps.
    void setMode(PassTiming mode, bool desktopGl);
    PassTiming mode() const { return mode_; }

    void beginFrame();
    // The pass that just ended.
    void endPass(RenderPass pass);
    // Milliseconds per pass of the latest frame whose times are known (zeros until then).
    const std::array<float, kRenderPassCount>& millis() const { return millis_; }

private:
    static constexpr int kFrames = 4;
    static constexpr int kMarks = kRenderPassCount + 1;  // the frame's start, then each pass's end
    void collect(int slot);

    PassTiming mode_ = PassTiming::Off;
    std::array<std::array<GLuint, kMarks>, kFrames> queries_{};
    std::array<std::array<bool, kMarks>, kFrames> written_{};
    std::array<bool, kFrames> pending_{};
    int frame_ = 0;
    std::chrono::steady_clock::time_point last_;
    std::array<float, kRenderPassCount> millis_{};
};

}  // namespace sl::detail
