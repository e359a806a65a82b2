#include "engine/render/detail/Frustum.h"

namespace sl::detail {

Frustum::Frustum(const Matrix4& vp) {
    // Each plane is a sum or difference of the matrix's last row and one of the others
    // (clip space: -w <= x, y, z <= w).
    auto row = [&](int r) { return Vector3{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2)}; };
    auto rowW = [&](int r) { return vp.at(r, 3); };
    const Vector3 w = row(3);
    const float ww = rowW(3);
    int k = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Plane p{w + row(axis) * sign, ww + rowW(axis) * sign};
            const float len = p.normal.magnitude();
            if (len > 1e-12f) {
                p.normal /= len;
                p.d /= len;
            }
            planes_[k++] = p;
        }
    }
}

bool Frustum::intersectsSphere(const Vector3& center, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::dot(p.normal, center) + p.d < -radius) return false;
    return true;
}

bool Frustum::intersectsBox(const Bounds& box) const {
    if (box.empty()) return false;
    for (const Plane& p : planes_) {
        // The box corner farthest along the plane's normal.
        const Vector3 far{p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
                          p.normal.z >= 0 ? box.max.z : box.min.z};
        if (Vector3::dot(p.normal, far) + p.d < 0) return false;
    }
    return true;
}

}  // namespace sl::detail
