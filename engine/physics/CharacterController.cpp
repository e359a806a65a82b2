/*
 * Moves an upright capsule by explicit displacements and reports what it touched. The controller's
 * move checks that it can run, passes in the ground state of the previous move and stores what
 * comes back. PhysicsWorld::moveCharacter does the work between: it brings the world's entry up to
 * date, lets CharacterMotion change a copy of the centre, then writes the result to the transform
 * and after that to the Bullet object. Because grounded_ and groundHeight_ carry over, a move
 * depends on the one before it.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/CharacterMotion.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace sl {

CharacterController::CharacterController(float radius, float height, const Vector3& center)
    : Collider(Kind::Character) {
    radius_ = checkedSize(radius, radius_, "controller radius", kNewCollider);
    height_ = checkedSize(height, height_, "controller height", kNewCollider);
    if (checkedOffset(center, "controller centre", kNewCollider)) center_ = center;
}

void CharacterController::setRadius(float radius) {
    float r = checkedSize(radius, radius_, "controller radius", ownerName());
    // Setting the same value every frame costs no rebuild, since shapeChanged is reached only on a
    // real difference.
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    float h = checkedSize(height, height_, "controller height", ownerName());
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CharacterController::setCenter(const Vector3& center) {
    if (!checkedOffset(center, "controller centre", ownerName()) || center == center_) return;
    center_ = center;
    shapeChanged();
}

void CharacterController::setStepHeight(float metres) {
    if (std::isfinite(metres)) stepHeight_ = std::clamp(metres, 0.0f, height_);
}

void CharacterController::setMaxSlope(float degrees) {
    if (std::isfinite(degrees)) maxSlope_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::setContactGap(float metres) {
    // std::clamp needs its low bound not to exceed its high one; checkedSize keeps radius_ at
    // 0.001 or more, so this holds.
    if (std::isfinite(metres)) contactGap_ = std::clamp(metres, 0.001f, radius_);
}

void CharacterController::describe(detail::ShapeDesc& out) const {
    const Vector3 s = transform().lossyScale();
    out = {};
    out.kind = Kind::Character;
    out.localCenter = center_;
    out.upright = true;
    out.axis = 1;
    // The capsule stays vertical, so X and Z scale its radius and Y its height, whatever the
    // object's rotation.
    out.radius = std::max(radius_ * std::max(std::fabs(s.x), std::fabs(s.z)), kMinimumSize);
    out.halfSegment = std::max(0.0f, height_ * std::fabs(s.y) * 0.5f - out.radius);
}

MoveContacts CharacterController::move(const Vector3& displacement) {
    // The early returns leave onGround, lastContacts and velocity as the last completed move set
    // them.
    if (!isActiveAndEnabled() || !world()) {
        Log::debug("physics: object '{}': move on a controller that is disabled or outside physics does nothing",
                   gameObject().name());
        return kTouchedNothing;
    }
    if (!displacement.isFinite()) {
        Log::error("physics: object '{}': controller move ({}, {}, {}) is not finite; ignored, nothing moves",
                   gameObject().name(), displacement.x, displacement.y, displacement.z);
        return kTouchedNothing;
    }
    const Vector3 before = transform().position();
    bool grounded = grounded_;
    lastFlags_ = world()->moveCharacter(*this, displacement, grounded, groundHeight_);
    grounded_ = grounded;
    const float dt = engine().time().deltaTime;
    // Measured from the transform, so a blocked move gives a low velocity whatever was asked: 0.1
    // m in 0.02 s is 5 m/s. A paused frame has no delta time and gives zero instead of a division
    // by zero.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : Vector3::zero();
    return lastFlags_;
}

MoveContacts PhysicsWorld::moveCharacter(CharacterController& controller, const Vector3& displacement,
                                           bool& grounded, float& groundHeight) {
    // Pending shape changes, such as a height set this frame, must be applied before the entry's
    // position and desc are read.
    impl_->flush();
    detail::ColliderEntry* e = controller.entry_;
    if (!e || !e->standalone) return kTouchedNothing;
    // Start from wherever the object is now (a ladder or a respawn may have placed it).
    impl_->resizeCharacter(*e);
    Vector3 centre = e->position;

    detail::CharacterParams params;
    params.skin = controller.contactGap();
    params.stepHeight = controller.stepHeight();
    // The small allowance lowers the cosine, so ground lying exactly at the limit is not lost to
    // rounding: 45 degrees gives about 0.7070 instead of 0.7071.
    params.slopeCos = std::cos(controller.maxSlope() * kDeg2Rad) - 1e-4f;
    // Distance from the capsule's centre down to its lowest point: 0.5 + 0.5 = 1 for the default
    // size.
    params.bottom = e->desc.halfSegment + e->desc.radius;
    params.wasGrounded = grounded;
    params.groundHeight = groundHeight;
    detail::CharacterMotion motion(*impl_, *e);
    const detail::CharacterResult result = motion.move(centre, displacement, params);
    grounded = result.grounded;
    if (grounded) groundHeight = result.groundHeight;

    Transform& t = controller.transform();
    // Subtracts the rotated and scaled centre offset to get back to the object's origin: a capsule
    // centre at height 3 with an offset of 1 puts the object at 2.
    t.setPosition(centre - (t.transformPoint(e->desc.localCenter) - t.position()));
    impl_->readPose(*e);
    e->standalone->setWorldTransform(detail::toBt(e->position, e->rotation));
    // Refreshes the Bullet box at once, so that queries made before the next step find the capsule
    // at its new place.
    impl_->world.updateSingleAabb(e->standalone.get());
    return result.flags;
}

}  // namespace sl
