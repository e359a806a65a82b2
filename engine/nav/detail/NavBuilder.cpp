/*
 * Builds the tiles of a Detour mesh from collected triangles and volumes by running Recast on one
 * tile at a time. layoutFor first fixes the grid, which the caller hands to buildTiles and also to
 * the runtime that loads the result, so both must use the same one. buildTiles marks the triangles
 * flat enough to walk on, then takes each tile from voxels through regions and contours to
 * polygons and Detour's binary form. Area numbers change on the way: volumes arrive with Recast
 * ids, and finished tiles hold our own indices.
 */
#include "engine/nav/detail/NavBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sl::detail {
namespace {

// Recast's messages go to our log.
class RecastLog : public rcContext {
public:
    // Passing true switches logging on in the base class; without it doLog would not be called.
    RecastLog() : rcContext(true) {}

protected:
    // Progress messages are dropped; only errors and warnings get through.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::error("navigation bake: {}", msg);
        else if (category == RC_LOG_WARNING) Log::warn("navigation bake: {}", msg);
    }
};

// With the free function as part of the pointer's type, each early return in buildTile releases
// Recast's objects through the matching rcFree call.
template <typename T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Converts world units to the whole cells Recast counts in, where width and height include the
// border on both sides.
rcConfig configFor(const NavBakeSettings& s, const NavTileLayout& layout) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent, so the mesh never promises more room than there is. With
    // cells 0.2 high, a height of 1.7 needs 9 cells and a climb of 0.5 allows 2; with cells 0.3
    // wide, a radius of 0.5 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // The setting is an area in world units, Recast wants a number of cells: 2 with cells of 0.25
    // gives 2 / 0.0625 = 32, and 192 for merging.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = cfg.minRegionArea * 6;
    cfg.maxVertsPerPoly = 6;
    // layoutFor made tileWorld from a whole number of cells. Rounding recovers that number, where
    // cutting off the fraction could lose a cell to float error.
    cfg.tileSize = static_cast<int>(std::round(layout.tileWorld / s.cellSize));
    // The border lets a tile see the ground just outside it, so erosion and contours at its edge
    // agree with the neighbouring tile. A radius of 2 cells gives a border of 5, and a tile of 64
    // cells a grid of 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// One tile: Recast's usual pipeline over the triangles that reach into the tile's bounds.
bool buildTile(RecastLog& ctx, const NavInput& input, const std::vector<unsigned char>& walkable,
               const NavBakeSettings& s, const NavTileLayout& layout, int tx, int tz, NavTile& out) {
    rcConfig cfg = configFor(s, layout);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = layout.origin[0] + static_cast<float>(tx) * layout.tileWorld - border;
    // Recast rounds span tops up to whole cells; starting the grid just above a cell boundary puts
    // ground at whole-cell heights (0, 0.5, 3 ...) exactly on the mesh instead of a cell above it.
    cfg.bmin[1] = std::floor(input.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-4f;
    cfg.bmin[2] = layout.origin[2] + static_cast<float>(tz) * layout.tileWorld - border;
    cfg.bmax[0] = layout.origin[0] + static_cast<float>(tx + 1) * layout.tileWorld + border;
    // Leaves headroom for an agent standing on the highest ground.
    cfg.bmax[1] = input.bmax[1] + s.agentHeight;
    cfg.bmax[2] = layout.origin[2] + static_cast<float>(tz + 1) * layout.tileWorld + border;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Only the triangles whose box reaches the tile.
    const std::size_t triangles = input.triangles.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const float* v[3];
        float lo[3], hi[3];
        for (std::size_t k = 0; k < 3; ++k)
            v[k] = &input.vertices[static_cast<std::size_t>(input.triangles[t * 3 + k]) * 3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min({v[0][a], v[1][a], v[2][a]});
            hi[a] = std::max({v[0][a], v[1][a], v[2][a]});
        }
        // Compares x and z only, since the grid's height already covers all the ground. The bounds
        // include the border, so triangles just outside the tile are kept.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[2] < cfg.bmin[2] || lo[2] > cfg.bmax[2]) continue;
        if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], walkable[t], *solid, cfg.walkableClimb)) return false;
    }
    // This filter must run first: it makes low obstacles walkable again and would undo what the
    // next two remove.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The compact field has taken over what the later steps need, so the larger voxel grid can be
    // freed early.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Volumes are marked after erosion, so the agent's radius is not added around their outlines.
    // They must come before the regions, which do not cross from one area to another. Where
    // volumes overlap the later one wins, except that ground already marked not walkable stays so.
    for (const NavVolumeInput& vol : input.volumes)
        rcMarkConvexPolyArea(&ctx, vol.outline.data(), static_cast<int>(vol.outline.size() / 3), vol.minY, vol.maxY,
                             static_cast<unsigned char>(vol.recastArea), *chf);
    // The monotone method needs no distance field, so none is built beforehand.
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
    // True with no data in out means an empty tile, which buildTiles skips; false gives up the
    // whole bake.
    if (contours->nconts == 0) return true;  // nothing walkable here
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return false;
    PolyMeshDetail detailMesh(rcAllocPolyMeshDetail());
    if (!detailMesh ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detailMesh))
        return false;
    if (mesh->npolys == 0) return true;
    // A tile over the limit could not be addressed by Detour's references. It is dropped alone,
    // and the other tiles are still built.
    if (mesh->npolys > layout.maxPolysPerTile) {
        Log::error("navigation bake: tile ({}, {}) has {} polygons, more than the {} a tile may hold; it is left out",
                   tx, tz, mesh->npolys, layout.maxPolysPerTile);
        return true;
    }

    std::vector<unsigned short> flags(static_cast<std::size_t>(mesh->npolys));
    for (int i = 0; i < mesh->npolys; ++i) {
        // Query filters choose polygons by flag, so each one gets the bit of its area index:
        // Recast id 3 becomes index 2 and flag 4, the same as areaMask(2). The highest index, 15,
        // just fits the 16-bit flags.
        const int area = areaIndexOf(mesh->areas[i]);
        mesh->areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // Detour takes these three in world units, not in the cells used by cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    // Recast has already taken the border off the mesh's bounds, so these are the tile's own,
    // unlike cfg.bmin and cfg.bmax.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::error("navigation bake: Detour could not make tile ({}, {})", tx, tz);
        return false;
    }
    out.x = tx;
    out.z = tz;
    // Detour allocated the block, so it is copied into the tile and handed back with dtFree; the
    // tile then owns its bytes.
    out.data.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

// Compares floats exactly, as tiles fit only the grid they were built for. A field added to the
// layout has to be added here too.
bool NavTileLayout::sameAs(const NavTileLayout& o) const {
    return origin[0] == o.origin[0] && origin[1] == o.origin[1] && origin[2] == o.origin[2] &&
           tileWorld == o.tileWorld && tilesX == o.tilesX && tilesZ == o.tilesZ && maxPolysPerTile == o.maxPolysPerTile;
}

// Maps our index to a Recast id. Indices 2 to 15 become 3 to 16, which keeps them clear of both
// RC_NULL_AREA and RC_WALKABLE_AREA.
unsigned char recastAreaOf(int areaIndex) {
    if (areaIndex == Navigation::kWalkableArea) return RC_WALKABLE_AREA;
    if (areaIndex == Navigation::kNotWalkableArea) return RC_NULL_AREA;
    return static_cast<unsigned char>(areaIndex + 1);
}

// Undoes recastAreaOf for ids that can appear on polygons: 3 gives 2 and 16 gives 15. The clamp
// keeps other ids within the area table.
int areaIndexOf(unsigned char recastArea) {
    if (recastArea == RC_WALKABLE_AREA) return Navigation::kWalkableArea;
    return std::clamp(static_cast<int>(recastArea) - 1, 0, Navigation::kMaxAreas - 1);
}

NavTileLayout layoutFor(const NavInput& input, const NavBakeSettings& s) {
    NavTileLayout layout;
    for (int a = 0; a < 3; ++a) layout.origin[a] = input.bmin[a];
    // A tile is a whole number of cells, at least 16, so neighbouring tiles meet on a cell
    // boundary. Tile size 10 with cells of 0.25 gives 40 cells, and ground 25 wide then needs 3
    // tiles.
    const int cells = std::max(16, static_cast<int>(std::round(s.tileSize / s.cellSize)));
    layout.tileWorld = static_cast<float>(cells) * s.cellSize;
    layout.tilesX = std::max(1, static_cast<int>(std::ceil((input.bmax[0] - input.bmin[0]) / layout.tileWorld)));
    layout.tilesZ = std::max(1, static_cast<int>(std::ceil((input.bmax[2] - input.bmin[2]) / layout.tileWorld)));
    // Detour packs salt, tile and polygon into 32-bit references: tiles and polygons share 22 bits.
    int tileBits = 0;
    while ((1 << tileBits) < layout.tilesX * layout.tilesZ) ++tileBits;
    // The bits left after numbering the tiles go to polygons, 16 at most. 6 tiles take 3 bits and
    // leave the full 65536 polygons; 1024 tiles take 10 and leave 12 bits, or 4096.
    layout.maxPolysPerTile = 1 << std::min(16, 22 - tileBits);
    return layout;
}

bool buildTiles(const NavInput& input, const NavBakeSettings& s, const NavTileLayout& layout,
                std::vector<NavTile>& tiles) {
    tiles.clear();
    RecastLog ctx;
    // Walkable by slope: Recast's walkable id on ground flat enough, no mesh on the rest.
    std::vector<unsigned char> walkable(input.triangles.size() / 3, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, input.vertices.data(), static_cast<int>(input.vertices.size() / 3),
                            input.triangles.data(), static_cast<int>(input.triangles.size() / 3), walkable.data());
    for (int tz = 0; tz < layout.tilesZ; ++tz)
        for (int tx = 0; tx < layout.tilesX; ++tx) {
            NavTile tile;
            if (!buildTile(ctx, input, walkable, s, layout, tx, tz, tile)) {
                Log::error("navigation bake: Recast failed on tile ({}, {})", tx, tz);
                return false;
            }
            if (!tile.data.empty()) tiles.push_back(std::move(tile));
        }
    return true;
}

}  // namespace sl::detail
