/*
 * Checks box sizes and centres as they arrive, and turns them with the object's scale into the
 * half extents that describe hands to the physics world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeDesc.h"

#include <cmath>

namespace sl {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : Collider(Kind::Box) {
    size_ = checkedSize(size, size_, "box size", kNewCollider);
    if (checkedOffset(center, "box centre", kNewCollider)) center_ = center;
}

void BoxCollider::setSize(const Vector3& size) {
    size_ = checkedSize(size, size_, "box size", ownerName());
    shapeChanged();
}

void BoxCollider::setCenter(const Vector3& center) {
    if (!checkedOffset(center, "box centre", ownerName())) return;
    center_ = center;
    shapeChanged();
}

void BoxCollider::describe(detail::ShapeDesc& out) const {
    const Vector3 s = transform().lossyScale();
    out = {};
    out.kind = Kind::Box;
    out.localCenter = center_;
    // The floor applies after scaling and before halving: size 2 at scale -0.5 gives 0.5, while
    // scale 0 still gives 0.0005 rather than a flat box.
    auto half = [](float size, float scale) { return std::fmax(size * std::fabs(scale), kMinimumSize) * 0.5f; };
    out.halfExtents = {half(size_.x, s.x), half(size_.y, s.y), half(size_.z, s.z)};
}

}  // namespace sl
