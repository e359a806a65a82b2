#pragma once
// The Recast bake: the input triangles rasterised tile by tile into Detour tile data.
//
// Area ids inside a bake: Recast's walkable id (63) is our area 0 ("walkable"), id 0 is no mesh
// ("not walkable"), and our area i >= 2 is written as id i + 1 by the volumes. Finished polygons
// carry our area index, and the flag bit 1 << index that query filters test.
#include "engine/nav/NavTypes.h"
#include "engine/nav/detail/NavInput.h"

#include <vector>

namespace sl::detail {

struct NavTile {
    int x = 0, z = 0;
    std::vector<unsigned char> data;  // Detour tile data
};

// Where the tiles lie: the grid starts at `origin` (the input's minimum corner).
struct NavTileLayout {
    float origin[3] = {0, 0, 0};
    float tileWorld = 0;  // side of a tile, metres
    int tilesX = 0, tilesZ = 0;
    int maxPolysPerTile = 0;
    bool sameAs(const NavTileLayout& o) const;
};

NavTileLayout layoutFor(const NavInput& input, const NavBakeSettings& settings);
unsigned char recastAreaOf(int areaIndex);
int areaIndexOf(unsigned char recastArea);

// Builds every tile that has walkable ground. False (with the reason logged) when Recast fails.
bool buildTiles(const NavInput& input, const NavBakeSettings& settings, const NavTileLayout& layout,
                std::vector<NavTile>& tiles);

}  // namespace sl::detail
