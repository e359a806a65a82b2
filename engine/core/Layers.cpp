/*
 * Maps layer numbers to names through one shared table, built on first use with three names filled
 * in; masks are built from the same lookup.
 */
#include "engine/core/Layers.h"

#include <array>

namespace sl {
namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[Layers::kDefault] = "Default";
        t[Layers::kIgnoreRay] = "IgnoreRay";
        t[Layers::kUI] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 1 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names()[static_cast<size_t>(layer)];
}

bool Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> list) {
    LayerMask m = 0;
    // An unknown name gives -1, which bit turns into 0; "Default" and "UI" give 1 | 32 = 33.
    for (auto n : list) m |= bit(nameToLayer(n));
    return m;
}

}  // namespace sl
