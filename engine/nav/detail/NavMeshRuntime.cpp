/*
 * Turns baked tiles into a Detour mesh that can be queried. load starts from clear(), sets up an
 * empty mesh from the layout, hands it a copy of each tile and then binds the query object to it.
 * A failure on the way clears everything again, so ready_ is true only after a complete load.
 */
#include "engine/nav/detail/NavMeshRuntime.h"

#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"

#include <DetourAlloc.h>

#include <cstring>

namespace sl::detail {

NavMeshRuntime::NavMeshRuntime() = default;
NavMeshRuntime::~NavMeshRuntime() = default;

void NavMeshRuntime::clear() {
    // The query goes before the mesh because it keeps a plain pointer to it.
    query_.reset();
    mesh_.reset();
    ready_ = false;
    polygons_ = 0;
}

bool NavMeshRuntime::load(const NavTileLayout& layout, const std::vector<NavTile>& tiles) {
    clear();
    if (tiles.empty()) return false;
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    dtNavMeshParams params{};
    std::memcpy(params.orig, layout.origin, sizeof(params.orig));
    params.tileWidth = layout.tileWorld;
    params.tileHeight = layout.tileWorld;
    // Room for the whole grid, though tiles without walkable ground are absent from the list.
    params.maxTiles = layout.tilesX * layout.tilesZ;
    params.maxPolys = layout.maxPolysPerTile;
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params))) {
        Log::error("navigation: Detour could not set up a mesh of {} tiles", params.maxTiles);
        clear();
        return false;
    }
    for (const NavTile& t : tiles) {
        // Detour keeps (and frees) its own copy of each tile.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
        std::memcpy(data, t.data.data(), t.data.size());
        // DT_TILE_FREE_DATA makes the mesh the owner of the buffer, but only when addTile
        // succeeds; after a refusal it is still ours to free. The mesh releases it with dtFree,
        // which is why it must come from dtAlloc.
        if (dtStatusFailed(mesh_->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            Log::error("navigation: Detour refused tile ({}, {})", t.x, t.z);
            clear();
            return false;
        }
        polygons_ += reinterpret_cast<const dtMeshHeader*>(t.data.data())->polyCount;
    }
    if (dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes))) {
        clear();
        return false;
    }
    ready_ = true;
    return true;
}

// areaCosts must hold Navigation::kMaxAreas values, indexed by area. A mask of 0b101 admits
// polygons flagged for area 0 or area 2, and a mask of 0 admits none.
dtQueryFilter NavMeshRuntime::filter(AreaMask areas, const float* areaCosts) const {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areas & 0xFFFFu));
    f.setExcludeFlags(0);
    for (int i = 0; i < Navigation::kMaxAreas; ++i) f.setAreaCost(i, areaCosts[i]);
    return f;
}

}  // namespace sl::detail
