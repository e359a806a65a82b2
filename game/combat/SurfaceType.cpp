/*
 * Names a surface material for state dumps.
 */
#include "game/combat/SurfaceType.h"

#include "engine/core/StateOut.h"

namespace sl {

const char* surfaceName(Surface surface) {
    switch (surface) {
        case Surface::metal: return "metal";
        case Surface::wood: return "wood";
        case Surface::brick: return "brick";
        case Surface::water: return "water";
        case Surface::glass: return "glass";
        case Surface::dirt: return "dirt";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number; it reads as
    // metal.
    return "metal";
}

void SurfaceType::describeState(StateOut& out) const { out.add("TypeOfSurface", surfaceName(TypeOfSurface)); }

}  // namespace sl
