#pragma once
// Puts the UI's quads into as few runs as it can, flat-coloured ones apart from textured ones, so
// flat panels are drawn by a program that samples nothing (on a software rasteriser every pixel of
// a call pays for every texture the program might sample). Quads that overlap keep their drawing
// order; quads that do not may be drawn in either order, which changes nothing on screen.
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <vector>

namespace sl::detail {

struct UiRun {
    bool textured = false;
    std::size_t first = 0, count = 0;  // positions in the order
};

class UiLayering {
public:
    // Above this many quads the overlap test would cost more than it saves: one run per change of
    // kind, in drawing order.
    static constexpr std::size_t kMaxReordered = 512;

    // `textured[i]`: quad i samples a texture.
    void build(const std::vector<UiQuad>& quads, const std::vector<bool>& textured);
    const std::vector<std::size_t>& order() const { return order_; }  // quad indices, drawn in this order
    const std::vector<UiRun>& runs() const { return runs_; }

private:
    std::vector<int> layer_;
    std::vector<std::size_t> start_;
    std::vector<std::size_t> order_;
    std::vector<UiRun> runs_;
};

}  // namespace sl::detail
