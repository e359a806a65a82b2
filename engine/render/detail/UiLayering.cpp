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

void UiLayering::build(const std::vector<UiQuad>& quads, const std::vector<std::uint32_t>& kinds) {
    const std::size_t n = quads.size();
    layer_.assign(n, 0);
    layerKind_.clear();
    order_.resize(n);
    runs_.clear();
    // Every layer holds one kind of quad. A quad goes to the lowest layer of its kind that is not
    // below any earlier quad it overlaps (strictly above one of another kind). If there is none, a
    // new layer goes in just above those quads: the layers it lifts hold no quad it overlaps, and
    // keep their order among themselves.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t kind = kinds[i];
        int lowest = 0;
        if (n > kMaxReordered) {
            // In drawing order: the kind changes, the layer goes up.
            if (i > 0) lowest = layer_[i - 1] + (kinds[i - 1] == kind ? 0 : 1);
        } else {
            for (std::size_t p = 0; p < i; ++p) {
                if (layer_[p] < lowest || !overlap(quads[p], quads[i])) continue;
                lowest = std::max(lowest, kinds[p] == kind ? layer_[p] : layer_[p] + 1);
            }
        }
        auto l = static_cast<std::size_t>(lowest);
        while (l < layerKind_.size() && layerKind_[l] != kind) ++l;
        if (l == layerKind_.size()) {
            l = static_cast<std::size_t>(lowest);
            layerKind_.insert(layerKind_.begin() + lowest, kind);
            for (std::size_t p = 0; p < i; ++p)
                if (layer_[p] >= lowest) ++layer_[p];
        }
        layer_[i] = static_cast<int>(l);
    }
    // Layer by layer, each in drawing order (a counting sort: no allocation once the lists have grown).
    const int layers = static_cast<int>(layerKind_.size());
    start_.assign(static_cast<std::size_t>(layers) + 1, 0);
    for (int l : layer_) ++start_[static_cast<std::size_t>(l) + 1];
    for (int l = 0; l < layers; ++l) start_[static_cast<std::size_t>(l) + 1] += start_[static_cast<std::size_t>(l)];
    for (int l = 0; l < layers; ++l) {
        const std::size_t count = start_[static_cast<std::size_t>(l) + 1] - start_[static_cast<std::size_t>(l)];
        if (count > 0) runs_.push_back({layerKind_[static_cast<std::size_t>(l)], start_[static_cast<std::size_t>(l)], count});
    }
    for (std::size_t i = 0; i < n; ++i) order_[start_[static_cast<std::size_t>(layer_[i])]++] = i;
}

}  // namespace sl::detail
