#include "engine/render/detail/GlPassTimer.h"

namespace sl::detail {

GlPassTimer::~GlPassTimer() {
    if (queries_[0][0]) glDeleteQueries(kFrames * kMarks, &queries_[0][0]);
}

void GlPassTimer::setMode(PassTiming mode, bool desktopGl) {
    // Timestamps are core in desktop OpenGL 3.3; ES 3.0 has them only as an extension we do not use.
    if (mode == PassTiming::GpuQueries && !desktopGl) mode = PassTiming::CpuFinish;
    if (mode == PassTiming::GpuQueries && !queries_[0][0]) glGenQueries(kFrames * kMarks, &queries_[0][0]);
    if (mode != mode_) {
        pending_.fill(false);
        millis_.fill(0);
    }
    mode_ = mode;
}

void GlPassTimer::beginFrame() {
    if (mode_ == PassTiming::Off) return;
    if (mode_ == PassTiming::CpuFinish) {
        glFinish();  // what came before the frame is not charged to its first pass
        last_ = std::chrono::steady_clock::now();
        millis_.fill(0);
        return;
    }
    frame_ = (frame_ + 1) % kFrames;
    if (pending_[static_cast<std::size_t>(frame_)]) collect(frame_);
    written_[static_cast<std::size_t>(frame_)].fill(false);
    glQueryCounter(queries_[static_cast<std::size_t>(frame_)][0], GL_TIMESTAMP);
    written_[static_cast<std::size_t>(frame_)][0] = true;
    pending_[static_cast<std::size_t>(frame_)] = true;
}

void GlPassTimer::endPass(RenderPass pass) {
    const int mark = static_cast<int>(pass) + 1;
    if (mode_ == PassTiming::CpuFinish) {
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        millis_[static_cast<std::size_t>(mark - 1)] = std::chrono::duration<float, std::milli>(now - last_).count();
        last_ = now;
    } else if (mode_ == PassTiming::GpuQueries) {
        const auto slot = static_cast<std::size_t>(frame_);
        glQueryCounter(queries_[slot][static_cast<std::size_t>(mark)], GL_TIMESTAMP);
        written_[slot][static_cast<std::size_t>(mark)] = true;
    }
}

void GlPassTimer::collect(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    pending_[s] = false;
    GLuint64 previous = 0;
    glGetQueryObjectui64v(queries_[s][0], GL_QUERY_RESULT, &previous);
    // Passes that did not run this frame cost nothing; the next pass is timed from the last mark.
    for (int m = 1; m < kMarks; ++m) {
        float& out = millis_[static_cast<std::size_t>(m - 1)];
        out = 0;
        if (!written_[s][static_cast<std::size_t>(m)]) continue;
        GLuint64 t = 0;
        glGetQueryObjectui64v(queries_[s][static_cast<std::size_t>(m)], GL_QUERY_RESULT, &t);
        if (t > previous) out = static_cast<float>(static_cast<double>(t - previous) * 1e-6);
        previous = t;
    }
}

}  // namespace sl::detail
