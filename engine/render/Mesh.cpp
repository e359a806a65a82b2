/*
 * Grows a mesh face by face, or by copying another mesh into it, and widens the bounds with each
 * position added. Faces don't share vertices, so two that meet at a corner can keep different
 * normals there. Indices count from the start of the whole mesh, so each adding method notes the
 * vertex count before it pushes anything.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Matrix4.h"

#include <algorithm>

namespace sl {

void Bounds::add(const Vector3& p) {
    // The infinite starting corners make the first point both min and max.
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::add(const Bounds& b) {
    // An empty box has its infinite corners swapped; adding them would stretch this box to
    // infinity.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

void Mesh::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 ua, Vector2 ub, Vector2 uc) {
    const Vector3 n = Vector3::cross(b - a, c - a).normalized();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, ua});
    vertices.push_back({b, n, ub});
    vertices.push_back({c, n, uc});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    bounds_.add(a);
    bounds_.add(b);
    bounds_.add(c);
}

void Mesh::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // One normal for both halves, so a slightly bent quad still shades as one face.
    Vector3 n = Vector3::cross(b - a, c - a);
    // If a, b and c lie in line, the first half has no normal and a-c-d supplies it, so a quad
    // with a equal to b still shades properly.
    if (n.sqrMagnitude() < 1e-12f) n = Vector3::cross(c - a, d - a);
    n = n.normalized();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, {0, 0}});
    vertices.push_back({b, n, {0, 1}});
    vertices.push_back({c, n, {1, 1}});
    vertices.push_back({d, n, {1, 0}});
    // The halves share the diagonal a-c and both keep the clockwise order. With four vertices
    // already present, this adds 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (const Vector3* p : {&a, &b, &c, &d}) bounds_.add(*p);
}

void Mesh::append(const Mesh& other, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Matrix4 place = Matrix4::trs(position, rotation, scale);
    // Normals go through the inverse transpose so that squashed shapes keep faces' normals square to them.
    const Matrix4 normalPlace = place.inverse().transposed();
    // A mirroring scale flips the winding; swap two corners to keep faces outward.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        MeshVertex w = v;
        w.position = place.transformPoint(v.position);
        // Scaling changes a normal's length (a uniform scale of 2 halves it), hence the
        // normalising. A zero scale has no inverse, so the identity is used and normals keep their
        // direction.
        w.normal = normalPlace.transformDirection(v.normal).normalized();
        vertices.push_back(w);
        bounds_.add(w.position);
    }
    indices.reserve(indices.size() + other.indices.size());
    // Leftover indices that make no whole triangle are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

// Stops at the first problem found. A mesh with no indices passes.
bool Mesh::valid(std::string* why) const {
    if (indices.size() % 3 != 0) {
        if (why) *why = std::to_string(indices.size()) + " indices do not make whole triangles";
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            if (why)
                *why = "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", but there are only " +
                       std::to_string(vertices.size()) + " vertices";
            return false;
        }
    }
    return true;
}

void Mesh::recomputeBounds() {
    // Adding points can only widen the box, so it must be emptied before it can shrink.
    bounds_ = {};
    for (const MeshVertex& v : vertices) bounds_.add(v.position);
}

}  // namespace sl
