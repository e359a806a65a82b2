#include "engine/render/detail/UiLayering.h"

#include <algorithm>

namespace sl::detail {

namespace {

bool overlap(const UiQuad& a, const UiQuad& b) {
    const float ax0 = std::min(a.x0, a.x1), ax1 = std::max(a.x0, a.x1), ay0 = std::min(a.y0, a.y1), ay1 = std::max(a.y0, a.y1);
    const float bx0 = std::min(b.x0, b.x1), bx1 = std::max(b.x0, b.x1), by0 = std::min(b.y0, b.y1), by1 = std::max(b.y0, b.y1);
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

}  // namespace

void UiLayering::build(const std::vector<UiQuad>& quads, const std::vector<bool>& textured) {
    const std::size_t n = quads.size();
    layer_.assign(n, 0);
    order_.resize(n);
    runs_.clear();
    // Even layers are flat, odd ones textured. A quad goes to the lowest layer of its kind that is
    // not below any earlier quad it overlaps (strictly above one of the other kind).
    for (std::size_t i = 0; i < n; ++i) {
        const int parity = textured[i] ? 1 : 0;
        int lowest = parity;
        if (n > kMaxReordered) {
            // In drawing order: the kind changes, the layer goes up.
            if (i > 0) lowest = layer_[i - 1] + ((layer_[i - 1] & 1) == parity ? 0 : 1);
        } else {
            for (std::size_t p = 0; p < i; ++p) {
                if (layer_[p] < lowest || !overlap(quads[p], quads[i])) continue;
                const int above = (layer_[p] & 1) == parity ? layer_[p] : layer_[p] + 1;
                lowest = std::max(lowest, above);
            }
        }
        layer_[i] = lowest;
    }
    // Layer by layer, each in drawing order (a counting sort: no allocation once the lists have grown).
    int layers = 0;
    for (int l : layer_) layers = std::max(layers, l + 1);
    start_.assign(static_cast<std::size_t>(layers) + 1, 0);
    for (int l : layer_) ++start_[static_cast<std::size_t>(l) + 1];
    for (int l = 0; l < layers; ++l) start_[static_cast<std::size_t>(l) + 1] += start_[static_cast<std::size_t>(l)];
    for (int l = 0; l < layers; ++l) {
        const std::size_t count = start_[static_cast<std::size_t>(l) + 1] - start_[static_cast<std::size_t>(l)];
        if (count > 0) runs_.push_back({(l & 1) == 1, start_[static_cast<std::size_t>(l)], count});
    }
    for (std::size_t i = 0; i < n; ++i) order_[start_[static_cast<std::size_t>(layer_[i])]++] = i;
}

}  // namespace sl::detail
