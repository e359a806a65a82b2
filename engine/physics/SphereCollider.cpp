/*
 * Provides the sphere shape: the setters check and store a radius and centre and then report the
 * change, and describe() turns them into the scaled description.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeDesc.h"

#include <algorithm>
#include <cmath>

namespace sl {

SphereCollider::SphereCollider(float radius, const Vector3& center) : Collider(Kind::Sphere) {
    radius_ = checkedSize(radius, radius_, "sphere radius", kNewCollider);
    if (checkedOffset(center, "sphere centre", kNewCollider)) center_ = center;
}

void SphereCollider::setRadius(float radius) {
    radius_ = checkedSize(radius, radius_, "sphere radius", ownerName());
    shapeChanged();
}

void SphereCollider::setCenter(const Vector3& center) {
    if (!checkedOffset(center, "sphere centre", ownerName())) return;
    center_ = center;
    shapeChanged();
}

void SphereCollider::describe(detail::ShapeDesc& out) const {
    const Vector3 s = transform().lossyScale();
    out = {};
    out.kind = Kind::Sphere;
    out.localCenter = center_;
    // A sphere must stay round, so the largest axis scale wins, ignoring sign: radius 0.5 under
    // scale (1, -3, 2) becomes 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    out.radius = std::max(radius_ * scale, kMinimumSize);
}

}  // namespace sl
