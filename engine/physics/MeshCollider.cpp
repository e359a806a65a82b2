/*
 * Filters a triangle mesh down to usable triangles and lends it to the physics world. Both the
 * constructor and setMesh run the filter, which drops index triples but leaves the vertex list
 * whole, so the kept indices need no renumbering.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace sl {
namespace {

// Keeps the triangles that are usable; warns once per call with the first bad row.
std::vector<int> keptTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                               std::string_view owner) {
    std::vector<int> kept;
    kept.reserve(indices.size());
    int skipped = 0, firstBad = -1;
    if (indices.size() % 3 != 0)
        Log::warn("physics: object '{}': mesh has {} indices, not a multiple of 3; the last {} are ignored", owner,
                  indices.size(), indices.size() % 3);
    const int n = static_cast<int>(vertices.size());
    // Comparing t + 2 with the size stops before an incomplete last triple and copes with an empty
    // list: 7 indices give triples at 0 and 3.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        bool ok = i0 >= 0 && i1 >= 0 && i2 >= 0 && i0 < n && i1 < n && i2 < n;
        // Corners are read only once the indices are known to be in range.
        if (ok) {
            const Vector3& a = vertices[static_cast<std::size_t>(i0)];
            const Vector3& b = vertices[static_cast<std::size_t>(i1)];
            const Vector3& c = vertices[static_cast<std::size_t>(i2)];
            // The cross product is twice the triangle's area, so the squared limit drops areas up
            // to about 5e-7, measured in local space before the object's scale.
            ok = a.isFinite() && b.isFinite() && c.isFinite() &&
                 Vector3::cross(b - a, c - a).sqrMagnitude() > 1e-12f;
        }
        if (!ok) {
            if (firstBad < 0) firstBad = static_cast<int>(t / 3);
            ++skipped;
            continue;
        }
        kept.insert(kept.end(), {i0, i1, i2});
    }
    if (skipped > 0)
        Log::warn("physics: object '{}': mesh skipped {} degenerate or invalid triangles (first at triangle row {})",
                  owner, skipped, firstBad);
    return kept;
}

}  // namespace

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices) : Collider(Kind::Mesh) {
    // The filter reads the vertices, so it must run before they are moved away.
    indices_ = keptTriangles(vertices, indices, kNewCollider);
    vertices_ = std::move(vertices);
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    indices_ = keptTriangles(vertices, indices, ownerName());
    vertices_ = std::move(vertices);
    shapeChanged();
}

void MeshCollider::describe(detail::ShapeDesc& out) const {
    out = {};
    out.kind = Kind::Mesh;
    out.meshScale = transform().lossyScale();
    // Points at this collider's own arrays without copying, so the description must not outlive
    // the collider, and setMesh changes what it refers to.
    out.meshVertices = &vertices_;
    out.meshIndices = &indices_;
}

}  // namespace sl
