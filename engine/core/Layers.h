#pragma once
// The 32 object layers. Each layer has a name (empty when unused); masks are bit sets of layers.
// Layer 2, "IgnoreRay", is left out of the default ray mask, so queries skip it unless asked.
#include <cstdint>
#include <string>
#include <string_view>

namespace sl {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRay = 2;
    static constexpr int kUI = 5;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;
    static constexpr LayerMask kDefaultRayMask = ~(LayerMask{1} << kIgnoreRay);

    // Index of the layer with this name, or -1.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer);  // empty for an unnamed or invalid layer
    // Names a layer (for the game's own layers); returns false for an index outside 0..31.
    static bool setName(int layer, std::string name);
    // Mask of the named layers; unknown names are skipped.
    static LayerMask mask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask bit(int layer) { return layer >= 0 && layer < kCount ? LayerMask{1} << layer : 0; }
};

}  // namespace sl
