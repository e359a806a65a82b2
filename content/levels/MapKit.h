#pragma once
// Our low-poly map kit: every prop a map file may place ("container", "crate", "sandbags", ...),
// each a few shared unit shapes scaled and painted with palette swatches, and the solid boxes that
// stop the player, bullets and the navigation mesh. A prop stands on its foot at its local origin
// and faces +Z (a shed's door, a vehicle's nose, a lamp's arm).
#include "content/levels/LevelMaps.h"

#include <string>
#include <string_view>
#include <vector>

namespace sl {

// Lump: a coarser sphere for things of which a map has many (sandbags, rocks).
enum class KitShape { Box, Cylinder, Sphere, Lump, Wedge };

// One visible piece: a unit shape (1 m box, cylinder of diameter 1 and height 1, sphere of
// diameter 1, wedge rising toward +Z) scaled to `size`, centred at `offset`, turned by `turn`
// (degrees), in `swatch` (empty: the prop's own colour).
struct KitPiece {
    KitShape shape = KitShape::Box;
    Vector3 offset;
    Vector3 size{1, 1, 1};
    Vector3 turn;
    std::string swatch;
};

// A solid part: a box (or a walkable wedge rising toward +Z) in the prop's local space.
struct KitSolid {
    Vector3 centre;
    Vector3 size;
    bool wedge = false;
};

enum class KitCover { none, low, high };

struct KitProp {
    std::string kind;
    std::string swatch;  // the prop's own colour when the map does not give one
    std::vector<KitPiece> pieces;
    std::vector<KitSolid> solids;
    KitCover cover = KitCover::none;  // brings a "cover" navigation area round it
    bool parkour = false;             // tagged "Parkour": vaulted when low, climbed when high
    MapSurface surface = MapSurface::concrete;
    bool loose = false;    // a light body that shots push (not part of the navigation mesh)
    bool vehicle = false;  // destructible: burns, then explodes and shows its wreck
    std::vector<KitPiece> wreck;  // a vehicle's burnt body
};

// The kit's props, one per kind.
const std::vector<KitProp>& mapKit();
// The prop of `kind`, or nullptr for a kind the kit does not have.
const KitProp* findKitProp(std::string_view kind);
// The kit's own colours, used for any swatch a map's palette does not set.
const std::vector<std::pair<std::string, Rgba>>& kitSwatches();

}  // namespace sl
