// The checks a cached tile passes before Detour sees it. Detour reads tile data as trusted memory:
// every count, offset and index in it is used without a bound check, so each is checked here.
#include "engine/nav/detail/NavCache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace sl::detail {
namespace {

// The tile's sections, in the order and alignment Detour lays them out.
struct TileSections {
    // Byte offsets from the start of the tile; `end` is the size the whole tile must have.
    std::size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvNodes, offMeshCons, end;
};

// The counts must already be known to be neither negative nor huge: a negative one would turn into
// an enormous size in the multiplication, and dtAlign4 works on int.
TileSections sectionsOf(const dtMeshHeader& h) {
    TileSections s{};
    s.verts = static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader)));
    s.polys = s.verts + dtAlign4(sizeof(float) * 3 * h.vertCount);
    s.links = s.polys + dtAlign4(sizeof(dtPoly) * h.polyCount);
    s.detailMeshes = s.links + dtAlign4(sizeof(dtLink) * h.maxLinkCount);
    s.detailVerts = s.detailMeshes + dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount);
    s.detailTris = s.detailVerts + dtAlign4(sizeof(float) * 3 * h.detailVertCount);
    s.bvNodes = s.detailTris + dtAlign4(sizeof(unsigned char) * 4 * h.detailTriCount);
    s.offMeshCons = s.bvNodes + dtAlign4(sizeof(dtBVNode) * h.bvNodeCount);
    s.end = s.offMeshCons + dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return s;
}

// Copies of a section's records (the tile bytes need not be aligned for them).
template <typename T>
std::vector<T> records(const unsigned char* data, std::size_t at, int count) {
    // Reads without a bound check of its own, so the section must already be known to lie inside
    // the tile and `count` must not be negative.
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), data + at, sizeof(T) * out.size());
    return out;
}

bool allFinite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Returns false so that a check can set the reason and leave in one statement.
bool fail(std::string& why, const std::string& what) {
    why = "a tile " + what;
    return false;
}

bool headerIsSound(const dtMeshHeader& h, std::string& why) {
    const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                             h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    // This comes before the comparisons below, because a NaN makes them false and would slip
    // through the bounds test.
    if (!allFinite(numbers, std::size(numbers))) return fail(why, "header has a number that is not finite");
    for (int k = 0; k < 3; ++k)
        if (h.bmin[k] > h.bmax[k]) return fail(why, "header has bounds whose minimum exceeds their maximum");
    if (h.bvNodeCount > 0 && !(h.bvQuantFactor > 0)) return fail(why, "header has a bounding-volume scale of 0 or less");
    // Ground polygons come first and off-mesh ones last, one for each connection. With 10 polygons
    // and a base of 8, there must be exactly 2 connections.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.polyCount - h.offMeshBase != h.offMeshConCount)
        return fail(why, "header's off-mesh connections do not match its polygons");
    // Each ground polygon needs a detail mesh. The upper limit also lets detailIsSound use a
    // detail mesh's index as a polygon index.
    if (h.detailMeshCount < h.offMeshBase || h.detailMeshCount > h.polyCount)
        return fail(why, "header has a detail mesh count that does not match its polygons");
    return true;
}

bool polygonsAreSound(const dtMeshHeader& h, const std::vector<dtPoly>& polys, std::string& why) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[static_cast<std::size_t>(i)];
        const bool offMesh = i >= h.offMeshBase;
        if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return fail(why, "polygon has the wrong type for its place");
        // An off-mesh polygon is a segment with two ends. The upper limit for ground polygons
        // keeps the corner loop below inside the fixed arrays verts and neis.
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return fail(why, "polygon has an impossible number of corners");
        for (int k = 0; k < p.vertCount; ++k) {
            if (p.verts[k] >= h.vertCount) return fail(why, "polygon names a vertex past the tile's vertices");
            const unsigned short nei = p.neis[k];
            // With DT_EXT_LINK set, the edge lies on the tile's border and the low byte is a
            // direction from 0 to 7: 0x8002 passes, while 0x8009 and 0x8102 do not.
            if (nei & DT_EXT_LINK) {
                if ((nei & 0x7f00) != 0 || (nei & 0xff) > 7) return fail(why, "polygon has a border edge with no direction");
            } else if (nei != 0 && nei - 1 >= h.polyCount) {
                return fail(why, "polygon names a neighbour past the tile's polygons");
            }
        }
    }
    return true;
}

// Relies on polygonsAreSound having passed, since the corner counts of `polys` set the limit for
// the triangle indices.
bool detailIsSound(const dtMeshHeader& h, const unsigned char* data, const TileSections& at,
                   const std::vector<dtPoly>& polys, std::string& why) {
    const auto details = records<dtPolyDetail>(data, at.detailMeshes, h.detailMeshCount);
    const auto verts = records<float>(data, at.detailVerts, h.detailVertCount * 3);
    if (!allFinite(verts.data(), verts.size())) return fail(why, "detail vertex is not finite");
    const unsigned char* tris = data + at.detailTris;
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& d = details[static_cast<std::size_t>(i)];
        // The bases are widened before the addition, so a base near the 32-bit maximum cannot wrap
        // round to a small sum.
        if (std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
            std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount))
            return fail(why, "detail mesh runs past the detail vertices or triangles");
        // Detail triangles number the polygon's own corners first and the extra detail vertices
        // after them. With 5 corners and 2 extra vertices, the indices 0 to 6 are valid.
        const int corners = polys[static_cast<std::size_t>(i)].vertCount + d.vertCount;
        for (unsigned t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(std::size_t(d.triBase) + t) * 4 + k] >= corners)
                    return fail(why, "detail triangle names a vertex its polygon does not have");
    }
    return true;
}

bool treeIsSound(const dtMeshHeader& h, const unsigned char* data, const TileSections& at, std::string& why) {
    const auto nodes = records<dtBVNode>(data, at.bvNodes, h.bvNodeCount);
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const int i = nodes[static_cast<std::size_t>(n)].i;
        // A leaf holds a polygon index. A negative value is the number of nodes to skip when the
        // box is missed: -4 at node 3 leads to node 7, and landing exactly on the node count ends
        // the walk. Skips therefore go forward, so a walk cannot loop. INT_MIN is refused first
        // because it cannot be negated.
        if (i >= 0 ? i >= h.polyCount : (i == INT_MIN || n + static_cast<long long>(-i) > h.bvNodeCount))
            return fail(why, "bounding-volume node points outside the tree or the polygons");
    }
    return true;
}

bool connectionsAreSound(const dtMeshHeader& h, const unsigned char* data, const TileSections& at, std::string& why) {
    for (const dtOffMeshConnection& c : records<dtOffMeshConnection>(data, at.offMeshCons, h.offMeshConCount)) {
        // The six values are the two end points, x y z each.
        if (!allFinite(c.pos, 6) || !std::isfinite(c.rad) || c.rad < 0)
            return fail(why, "off-mesh connection has a position or radius that is not a finite distance");
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount) return fail(why, "off-mesh connection names another polygon");
        // 0xff marks a connection whose far end lies in this same tile; otherwise the side is a
        // direction from 0 to 7.
        if (c.side != 0xff && c.side > 7) return fail(why, "off-mesh connection has no valid side");
    }
    return true;
}

}  // namespace

// The order matters: the counts are limited before the section offsets are computed from them, and
// the size must match before a section is read. From then on the helpers can trust the section
// offsets and check only the contents.
bool tileDataIsSound(const unsigned char* data, std::size_t size, int x, int z, int maxPolys, std::string& why) {
    if (size < sizeof(dtMeshHeader)) return fail(why, "is shorter than its header");
    dtMeshHeader h;
    // Copied out because `data` need not be aligned for the header.
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return fail(why, "has a wrong magic number or version");
    if (h.polyCount > maxPolys) return fail(why, "has more polygons than the layout allows");
    // Detour's y is the tile's row in the grid, which is z here.
    if (h.x != x || h.y != z || h.layer != 0) return fail(why, "header names another place than its record");
    const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return fail(why, "header has an impossible count");
    const TileSections at = sectionsOf(h);
    if (at.end != size) return fail(why, "size does not match its header's counts");
    if (!headerIsSound(h, why)) return false;

    const auto verts = records<float>(data, at.verts, h.vertCount * 3);
    if (!allFinite(verts.data(), verts.size())) return fail(why, "vertex is not finite");
    const auto polys = records<dtPoly>(data, at.polys, h.polyCount);
    // Polygons are checked first because detailIsSound uses their corner counts.
    return polygonsAreSound(h, polys, why) && detailIsSound(h, data, at, polys, why) && treeIsSound(h, data, at, why) &&
           connectionsAreSound(h, data, at, why);
}

}  // namespace sl::detail
