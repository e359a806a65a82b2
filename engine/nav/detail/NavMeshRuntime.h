#pragma once
// The loaded navigation mesh: Detour's mesh and one query object over it, with the filters our area
// masks and costs make.
#include "engine/nav/NavTypes.h"
#include "engine/nav/detail/NavBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace sl::detail {

class NavMeshRuntime {
public:
    static constexpr int kMaxSearchNodes = 4096;

    NavMeshRuntime();
    ~NavMeshRuntime();
    // Replaces the mesh with copies of the tiles. False (mesh empty) when Detour refuses them.
    bool load(const NavTileLayout& layout, const std::vector<NavTile>& tiles);
    void clear();
    bool ready() const { return ready_; }
    int polygonCount() const { return polygons_; }

    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    // Polygons pass when their area's bit is in `areas` (areas 0 .. 15 exist).
    dtQueryFilter filter(AreaMask areas, const float* areaCosts) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    bool ready_ = false;
    int polygons_ = 0;
};

}  // namespace sl::detail
