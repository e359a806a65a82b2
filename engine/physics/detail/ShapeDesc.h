#pragma once
// What a collider tells its world about its shape: kind, scaled sizes and the local centre offset.
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace sl::detail {

struct ShapeDesc {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 localCenter;        // object space, before the object's scale
    Vector3 halfExtents;        // box: half sizes, scaled
    float radius = 0;           // sphere, capsule, character: scaled
    float halfSegment = 0;      // capsule, character: half the straight part between the end spheres
    int axis = 1;               // capsule: 0 = X, 1 = Y, 2 = Z of the shape's frame
    bool upright = false;       // character: the capsule ignores the object's rotation
    Vector3 meshScale{1, 1, 1};                       // mesh: object scale applied to the vertices
    const std::vector<Vector3>* meshVertices = nullptr;  // mesh: object space, unscaled
    const std::vector<int>* meshIndices = nullptr;

    bool sameSize(const ShapeDesc& o) const {
        return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
               halfSegment == o.halfSegment && axis == o.axis && meshScale == o.meshScale &&
               meshVertices == o.meshVertices;
    }
};

// The unit vector of a capsule axis.
inline Vector3 axisVector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up());
}

}  // namespace sl::detail
