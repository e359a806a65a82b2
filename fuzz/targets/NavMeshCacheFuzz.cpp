// The baked-mesh cache: the input is the file's payload (tile records and Detour data); the target
// gives it a header that matches (key, size, checksum), as a file this build wrote would have, so
// the fuzzer reaches the tile checks and Detour itself. A mesh that loads is then searched the way
// agents search it: nearest polygons, paths, straight paths, rays and moves along the surface.
#include "fuzz/FuzzTargets.h"

#include "engine/nav/NavTypes.h"
#include "engine/nav/detail/NavCache.h"
#include "engine/nav/detail/NavInput.h"
#include "engine/nav/detail/NavMeshRuntime.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdio>
#include <cstring>

namespace sl::fuzz {
namespace {

constexpr std::uint64_t kKey = 0x5eedf00dULL;

// A layout like a baked map's: 48 m tiles, a 4 x 4 grid, as many polygons per tile as the
// references allow.
detail::NavTileLayout fuzzLayout() {
    detail::NavTileLayout layout;
    layout.tileWorld = 48.0f;
    layout.tilesX = 4;
    layout.tilesZ = 4;
    layout.maxPolysPerTile = 1 << 16;
    return layout;
}

void writeCacheFile(const char* file, const std::uint8_t* payload, std::size_t size) {
    struct {
        char magic[8] = {'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
        std::uint32_t version = 1;
        std::uint32_t tileCount = 0;
        std::uint64_t key = kKey;
        std::uint64_t payloadSize = 0;
        std::uint64_t checksum = 0;
    } header;
    // The tile count is the first word of the payload, so the fuzzer controls it too.
    std::uint32_t count = 0;
    if (size >= 4) {
        std::memcpy(&count, payload, 4);
        payload += 4;
        size -= 4;
    }
    header.tileCount = count % 64;
    header.payloadSize = size;
    header.checksum = detail::fnv1a(payload, size);
    std::FILE* f = std::fopen(file, "wb");
    require(f != nullptr, "the scratch file can be written");
    std::fwrite(&header, sizeof(header), 1, f);
    if (size) std::fwrite(payload, 1, size, f);
    std::fclose(f);
}

void search(detail::NavMeshRuntime& runtime, const std::vector<detail::NavTile>& tiles) {
    float costs[16];
    for (float& c : costs) c = 1.0f;
    dtQueryFilter filter = runtime.filter(~AreaMask{0}, costs);
    dtNavMeshQuery& query = runtime.query();
    const float extents[3] = {2, 4, 2};
    std::vector<float> points;
    for (const detail::NavTile& t : tiles) {
        const auto* h = reinterpret_cast<const dtMeshHeader*>(t.data.data());
        points.insert(points.end(), {h->bmin[0], h->bmin[1], h->bmin[2]});
        points.insert(points.end(), {(h->bmin[0] + h->bmax[0]) / 2, (h->bmin[1] + h->bmax[1]) / 2, (h->bmin[2] + h->bmax[2]) / 2});
        points.insert(points.end(), {h->bmax[0], h->bmax[1], h->bmax[2]});
    }
    const std::size_t count = points.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        const float* start = &points[3 * i];
        const float* end = &points[3 * ((i + 1) % count)];
        dtPolyRef from = 0, to = 0;
        float onFrom[3], onTo[3];
        query.findNearestPoly(start, extents, &filter, &from, onFrom);
        query.findNearestPoly(end, extents, &filter, &to, onTo);
        if (!from || !to) continue;
        dtPolyRef path[256];
        int pathCount = 0;
        query.findPath(from, to, onFrom, onTo, &filter, path, &pathCount, 256);
        if (pathCount > 0) {
            float straight[3 * 64];
            unsigned char flags[64];
            dtPolyRef refs[64];
            int straightCount = 0;
            query.findStraightPath(onFrom, onTo, path, pathCount, straight, flags, refs, &straightCount, 64);
        }
        float t = 0, normal[3];
        dtPolyRef hit[32];
        int hitCount = 0;
        query.raycast(from, onFrom, onTo, &filter, &t, normal, hit, &hitCount, 32);
        float moved[3];
        dtPolyRef visited[32];
        int visitedCount = 0;
        query.moveAlongSurface(from, onFrom, onTo, &filter, moved, visited, &visitedCount, 32);
        float height = 0;
        query.getPolyHeight(from, onFrom, &height);
    }
}

}  // namespace

void navMeshCache(const std::uint8_t* data, std::size_t size) {
    static const detail::NavTileLayout layout = fuzzLayout();
    const char* file = scratchFile("fuzz.navmesh");
    writeCacheFile(file, data, size);
    std::vector<detail::NavTile> tiles;
    std::string why;
    if (!detail::readNavCache(file, kKey, layout, tiles, why)) return;
    detail::NavMeshRuntime runtime;
    if (!runtime.load(layout, tiles)) return;
    search(runtime, tiles);
}

}  // namespace sl::fuzz
