#pragma once
// --frame-stats: wall-clock time of every frame the loop runs, printed at exit with the start-up
// time (process start to the end of the first frame) and the peak resident memory, as
// "metric value unit" lines (bench/run reads them).
#include "engine/core/EngineSystem.h"

#include <chrono>
#include <iosfwd>
#include <vector>

namespace sl {

class FrameTimes : public EngineSystem {
public:
    explicit FrameTimes(std::chrono::steady_clock::time_point processStart);
    void onEndOfFrame(Engine& engine) override;
    void print(std::ostream& out) const;

private:
    std::chrono::steady_clock::time_point processStart_;
    std::chrono::steady_clock::time_point last_;
    double startupMs_ = 0;
    std::vector<float> frameMs_;
};

}  // namespace sl
