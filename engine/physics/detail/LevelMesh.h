#pragma once
// The merged static level geometry, for queries: every level-geometry box of the world (its parts) as
// one bounding-volume-tree triangle mesh, so that a ray meets one tree instead of hundreds of boxes.
// Each triangle remembers its part, so hits still name that box's collider. The simulation and the
// character controller keep meeting the boxes themselves (their own static objects): bodies resting
// on a triangle mesh catch on its inner edges and drift.
#include "engine/physics/detail/Entries.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <memory>
#include <vector>

namespace sl::detail {

class LevelMesh {
public:
    void add(ColliderEntry& part);
    void remove(ColliderEntry& part);
    void markChanged() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Rebuilds the mesh from the parts' current placements and puts it in the world.
    void rebuild(btCollisionWorld& world);
    void clear(btCollisionWorld& world);

    const std::vector<ColliderEntry*>& parts() const { return parts_; }
    ColliderEntry* partOfTriangle(int triangleIndex) const {
        return triangleIndex >= 0 && triangleIndex < static_cast<int>(triangleParts_.size())
                   ? triangleParts_[static_cast<std::size_t>(triangleIndex)]
                   : nullptr;
    }
    btBvhTriangleMeshShape* shape() const { return shape_.get(); }

private:
    std::vector<ColliderEntry*> parts_;  // registration order
    bool dirty_ = false;
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<ColliderEntry*> triangleParts_;
    std::unique_ptr<btTriangleIndexVertexArray> interface_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
};

// The 12 outward-facing triangles of a box (placement and half extents), appended to the arrays.
void appendBoxTriangles(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
                        std::vector<Vector3>& vertices, std::vector<int>& indices);

}  // namespace sl::detail
