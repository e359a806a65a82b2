#pragma once
// The six planes of a view (perspective or orthographic), taken from its view-projection matrix,
// for throwing away what the view cannot see.
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"

namespace sl::detail {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& viewProjection);

    // Conservative tests: true when the shape may be (partly) inside.
    bool intersectsSphere(const Vector3& center, float radius) const;
    bool intersectsBox(const Bounds& box) const;

private:
    struct Plane {
        Vector3 normal;  // pointing inside
        float d = 0;     // dot(normal, p) + d >= 0 inside
    };
    Plane planes_[6];
};

}  // namespace sl::detail
