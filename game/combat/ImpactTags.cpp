/*
 * Maps a struck surface to the pool tag of its effect, falling back to concrete for null or a
 * value outside the listed cases. The strings are function statics, so the returned references
 * stay valid after the call.
 */
#include "game/combat/ImpactTags.h"

#include "game/combat/SurfaceType.h"

namespace sl {

const std::string& impactPoolTag(const SurfaceType* surface) {
    static const std::string brick = "BrickEffect", metal = "MetalImpact", wood = "WoodImpact",
                             water = "WaterImpact", glass = "GlassImpactEffect", dirt = "DirtImpact",
                             concrete = "ConcreteImpact";
    if (!surface) return concrete;
    switch (surface->TypeOfSurface) {
        case Surface::metal: return metal;
        case Surface::wood: return wood;
        case Surface::brick: return brick;
        case Surface::water: return water;
        case Surface::glass: return glass;
        case Surface::dirt: return dirt;
    }
    return concrete;
}

const std::string& bloodPoolTag() {
    static const std::string tag = "Blood";
    return tag;
}

}  // namespace sl
