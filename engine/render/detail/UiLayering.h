#pragma once
// Puts the UI's quads into as few runs as it can, one kind of quad per run: flat-coloured, or
// textured by one texture. Flat panels are drawn by a program that samples nothing, and each
// textured run by one that samples one texture (on a software rasteriser every pixel of a call pays
// for every texture the program might sample, branches or not). Quads that overlap keep their
// drawing order; quads that do not may be drawn in either order, which changes nothing on screen.
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl::detail {

struct UiRun {
    std::uint32_t kind = 0;  // 0: flat-coloured; else the texture its quads sample
    std::size_t first = 0, count = 0;  // positions in the order
    bool textured() const { return kind != 0; }
};

class UiLayering {
public:
    // Above this many quads the overlap test would cost more than it saves: one run per change of
    // kind, in drawing order.
    static constexpr std::size_t kMaxReordered = 512;

    // `kinds[i]`: 0 if quad i is flat-coloured, else the texture it samples.
    void build(const std::vector<UiQuad>& quads, const std::vector<std::uint32_t>& kinds);
    const std::vector<std::size_t>& order() const { return order_; }  // quad indices, drawn in this order
    const std::vector<UiRun>& runs() const { return runs_; }

private:
    std::vector<int> layer_;
    std::vector<std::uint32_t> layerKind_;
    std::vector<std::size_t> start_;
    std::vector<std::size_t> order_;
    std::vector<UiRun> runs_;
};

}  // namespace sl::detail
