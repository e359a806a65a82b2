/*
 * Takes a timestamp at the end of each frame and reports the gaps between them. The first call
 * measures from process start and later calls from the call before, so 100 frames give 99 samples.
 * Printing sorts a copy, so the recorded order stays as it was.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sys/resource.h>

namespace sl {

FrameTimes::FrameTimes(std::chrono::steady_clock::time_point processStart) : processStart_(processStart) {
    frameMs_.reserve(1 << 16);
}

void FrameTimes::onEndOfFrame(Engine&) {
    const auto now = std::chrono::steady_clock::now();
    // Zero doubles as the mark that no frame has ended yet.
    if (startupMs_ == 0) {
        startupMs_ = std::chrono::duration<double, std::milli>(now - processStart_).count();
    } else {
        frameMs_.push_back(std::chrono::duration<float, std::milli>(now - last_).count());
    }
    last_ = now;
}

void FrameTimes::print(std::ostream& out) const {
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // The index is truncated: with 11 samples, p95 is 0.95 * 10 = 9.5, so sorted[9]. Without the
    // empty test, size() - 1 would wrap around.
    auto at = [&](double q) { return sorted.empty() ? 0.0f : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[160];
    auto put = [&](const char* name, double value, const char* unit) {
        std::snprintf(line, sizeof line, "%s %.3f %s\n", name, value, unit);
        out << line;
    };
    put("startup_to_first_frame", startupMs_, "ms");
    put("frames_timed", static_cast<double>(sorted.size()), "frames");
    put("frame_median", at(0.5), "ms");
    put("frame_p95", at(0.95), "ms");
    put("frame_p99", at(0.99), "ms");
    put("frame_max", sorted.empty() ? 0.0 : sorted.back(), "ms");
    // Linux gives ru_maxrss in kilobytes.
    put("peak_resident_memory", static_cast<double>(usage.ru_maxrss) / 1024.0, "MB");
}

}  // namespace sl
