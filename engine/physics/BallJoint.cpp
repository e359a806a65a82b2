/*
 * Joins an object to another body, or to a fixed point in the world when none is given, with
 * limits on swing and twist. The constructor only stores checked values. The first onEnable
 * records the rest pose and then adds the joint to the PhysicsWorld; onDisable and the destructor
 * take it out again.
 */
#include "engine/physics/BallJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Entries.h"

#include <algorithm>
#include <cmath>

namespace sl {

BallJoint::BallJoint(RigidBody* connected, const Vector3& anchor, const Vector3& axis, float swingLimit,
                     float twistLimit)
    : connected_(connected), toWorld_(connected == nullptr) {
    if (anchor.isFinite()) anchor_ = anchor;
    else Log::error("physics: ball joint anchor ({}, {}, {}) is not finite; the object's origin is used", anchor.x,
                    anchor.y, anchor.z);
    // An axis that is not finite or is shorter than about 1e-6 leaves the default in place.
    if (axis.isFinite() && axis.sqrMagnitude() > 1e-12f) axis_ = axis.normalized();
    setLimits(swingLimit, twistLimit);
}

BallJoint::~BallJoint() {
    if (world_) world_->remove(*this);
}

void BallJoint::setLimits(float swingDegrees, float twistDegrees) {
    if (!std::isfinite(swingDegrees) || !std::isfinite(twistDegrees)) {
        Log::error("physics: ball joint limits {} / {} are not finite; kept {} / {}", swingDegrees, twistDegrees,
                   swingLimit_, twistLimit_);
        return;
    }
    // Limits are in degrees: 200 becomes 180 and -10 becomes 0.
    swingLimit_ = std::clamp(swingDegrees, 0.0f, 180.0f);
    twistLimit_ = std::clamp(twistDegrees, 0.0f, 180.0f);
    // Null while the constructor runs, so the first limits are stored without notice to a world.
    if (world_) world_->changed(*this);
}

void BallJoint::takeRestPose() {
    // Taken once only: enabling the joint again after the objects have moved keeps the first pose.
    if (restTaken_) return;
    restTaken_ = true;
    // The frame's x axis lies along the joint axis.
    ownFrame_ = Quaternion::fromToRotation(Vector3::right(), axis_);
    const Vector3 anchorWorld = transform().transformPoint(anchor_);
    const Quaternion frameWorld = transform().rotation() * ownFrame_;
    if (RigidBody* other = connected_.get()) {
        connectedAnchor_ = other->transform().inverseTransformPoint(anchorWorld);
        // Chosen so that the other body's rotation times connectedFrame_ equals frameWorld now,
        // which makes the current pose the one with no swing or twist.
        connectedFrame_ = other->transform().rotation().inverse() * frameWorld;
    } else {
        connectedAnchor_ = anchorWorld;
        connectedFrame_ = frameWorld;
    }
}

Vector3 BallJoint::anchorOnBody() const { return transform().transformPoint(anchor_); }

Vector3 BallJoint::anchorOnConnected() const {
    // Before the rest pose is taken there is no stored anchor, so both anchors are reported at the
    // same point.
    if (!restTaken_) return anchorOnBody();
    if (RigidBody* other = connected_.get()) return other->transform().transformPoint(connectedAnchor_);
    return connectedAnchor_;
}

bool BallJoint::holding() const { return entry_ && entry_->constraint; }

void BallJoint::onEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) {
        Log::error("physics: object '{}' has a ball joint but the engine has no physics world", gameObject().name());
        return;
    }
    takeRestPose();
    world->add(*this);
}

void BallJoint::onDisable() {
    if (world_) world_->remove(*this);
}

}  // namespace sl
