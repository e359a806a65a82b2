/*
 * Keeps a capsule's measurements within usable ranges and converts them into a radius and a half
 * segment along one local axis. A setter stores its checked value first and then calls
 * shapeChanged, so a later describe sees the new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeDesc.h"

#include <algorithm>
#include <cmath>

namespace sl {

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center, int direction)
    : Collider(Kind::Capsule) {
    radius_ = checkedSize(radius, radius_, "capsule radius", kNewCollider);
    height_ = checkedSize(height, height_, "capsule height", kNewCollider);
    if (checkedOffset(center, "capsule centre", kNewCollider)) center_ = center;
    if (direction >= 0 && direction <= 2) direction_ = direction;
    else Log::error("physics: a new capsule collider: direction {} is not 0, 1 or 2; kept 1 (Y)", direction);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = checkedSize(radius, radius_, "capsule radius", ownerName());
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = checkedSize(height, height_, "capsule height", ownerName());
    shapeChanged();
}

void CapsuleCollider::setCenter(const Vector3& center) {
    if (!checkedOffset(center, "capsule centre", ownerName())) return;
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::error("physics: object '{}': capsule direction {} is not 0, 1 or 2; kept {}", ownerName(), axis,
                   direction_);
        return;
    }
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::describe(detail::ShapeDesc& out) const {
    const Vector3 s = transform().lossyScale();
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    out = {};
    out.kind = Kind::Capsule;
    out.localCenter = center_;
    out.axis = direction_;
    // Indices of the two axes across the capsule, wrapping past Z: direction 1 picks 2 and 0. The
    // larger scale wins so the section stays round; scale (2, 1, 3) triples the radius.
    const float across = std::max(scales[(direction_ + 1) % 3], scales[(direction_ + 2) % 3]);
    out.radius = std::max(radius_ * across, kMinimumSize);
    // What is left of half the height after one cap: radius 0.5 and height 2 at scale 1 leave 0.5.
    // A height under twice the radius gives 0, a sphere.
    out.halfSegment = std::max(0.0f, height_ * scales[direction_] * 0.5f - out.radius);
}

}  // namespace sl
