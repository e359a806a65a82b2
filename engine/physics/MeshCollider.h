#pragma once
// A static triangle-mesh collider (level pieces, ramps, terrain). Vertices are in the object's local
// space; each triangle is three indices. Queries see only the front of a triangle: the side from
// which its corners a, b, c run clockwise (normal = cross(b - a, c - a)); collisions use both sides.
// A mesh cannot be simulated by a dynamic rigid body (such a body is held kinematic, with an error).
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace sl {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices);

    // Replaces the mesh. Triangles with an index out of range, a corner that is not finite or no
    // area are skipped with a warning naming the object and the triangle's row.
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }  // the kept triangles only
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace sl
