/*
 * Turns a list of box colliders into one world-space triangle mesh that Bullet can query. Adding
 * or removing a part only edits the list and raises the dirty flag; the mesh itself changes when
 * rebuild throws the old one away and regenerates everything from the parts' placements. Triangle
 * k is index triple k and also entry k of the part table, which is how a hit triangle leads back
 * to its box.
 */
#include "engine/physics/detail/LevelMesh.h"

#include <algorithm>

namespace sl::detail {

// Bits 0, 1 and 2 of a corner number pick the positive side on x, y and z, so corner 5 is (h.x,
// -h.y, h.z) before rotation.
void appendBoxTriangles(const Vector3& center, const Quaternion& rotation, const Vector3& h,
                        std::vector<Vector3>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(center + rotation * local);
    }
    // Each face as corner bit patterns; the winding is fixed below so that every normal points out.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        for (int tri = 0; tri < 2; ++tri) {
            int a = f[0], b = f[tri == 0 ? 1 : 2], c = f[tri == 0 ? 2 : 3];
            const Vector3& va = vertices[static_cast<std::size_t>(base + a)];
            const Vector3& vb = vertices[static_cast<std::size_t>(base + b)];
            const Vector3& vc = vertices[static_cast<std::size_t>(base + c)];
            // The face {0, 2, 6, 4} lies at -x, but its first triangle 0, 2, 6 has a +x normal;
            // the negative dot product swaps it to 0, 6, 2. One-sided triangle tests depend on
            // this.
            Vector3 n = Vector3::cross(vb - va, vc - va);
            Vector3 outward = (va + vb + vc) / 3.0f - center;
            if (Vector3::dot(n, outward) < 0) std::swap(b, c);
            indices.push_back(base + a);
            indices.push_back(base + b);
            indices.push_back(base + c);
        }
    }
}

void LevelMesh::add(ColliderEntry& part) {
    // Queries skip the own object of a merged part, so the box is not hit twice.
    part.merged = true;
    parts_.push_back(&part);
    dirty_ = true;
}

void LevelMesh::remove(ColliderEntry& part) {
    auto it = std::find(parts_.begin(), parts_.end(), &part);
    if (it == parts_.end()) return;
    parts_.erase(it);
    part.merged = false;
    dirty_ = true;
    // Until the rebuild, triangles of the removed part must not name it.
    for (auto& p : triangleParts_)
        if (p == &part) p = nullptr;
}

void LevelMesh::clear(btCollisionWorld& world) {
    // Users go before what they use: the world points to the object, the object to the shape, the
    // shape to the vertex interface.
    if (object_) world.removeCollisionObject(object_.get());
    object_.reset();
    shape_.reset();
    interface_.reset();
}

void LevelMesh::rebuild(btCollisionWorld& world) {
    dirty_ = false;
    // The old shape reads the vertex and index arrays in place, so it must be gone before they are
    // emptied.
    clear(world);
    vertices_.clear();
    indices_.clear();
    triangleParts_.clear();
    if (parts_.empty()) return;
    std::vector<Vector3> corners;
    std::vector<int> tris;
    for (ColliderEntry* part : parts_) {
        corners.clear();
        tris.clear();
        appendBoxTriangles(part->position, part->rotation, part->desc.halfExtents, corners, tris);
        // Three floats make a vertex: after one box there are 24 floats, the base is 8, and corner
        // 5 of the second box becomes index 13.
        const int base = static_cast<int>(vertices_.size() / 3);
        for (const Vector3& v : corners) {
            vertices_.push_back(v.x);
            vertices_.push_back(v.y);
            vertices_.push_back(v.z);
        }
        for (int i : tris) indices_.push_back(base + i);
        for (std::size_t t = 0; t < tris.size() / 3; ++t) triangleParts_.push_back(part);
    }
    // Bullet stores these pointers without copying, so both arrays must stay unchanged while the
    // shape exists.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices_.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices_.size() / 3);
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    interface_ = std::make_unique<btTriangleIndexVertexArray>();
    interface_->addIndexedMesh(mesh, PHY_INTEGER);
    shape_ = std::make_unique<btBvhTriangleMeshShape>(interface_.get(), true);
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object_->setUserPointer(this);
    object_->setUserIndex(kUserLevelMesh);
    world.addCollisionObject(object_.get(), 1, -1);

}

}  // namespace sl::detail
