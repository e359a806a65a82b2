#pragma once
// A ball joint: holds this object's rigid body to another one (or to the world) at an anchor point,
// letting it swing away from its rest direction and twist about it within limits. See
// engine/physics/Physics.h for the manual.
//
// The rest pose is the two bodies' placement when the joint first joins the world: the limits are
// measured from there. The joint acts while one of its bodies is dynamic; between two kinematic
// bodies (an animated ragdoll) it waits. The two bodies never collide with each other. Limits are in
// degrees, clamped to 0..180 (swing) and 0..180 (twist); a non-finite value is refused with an error.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace sl {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct JointEntry;
struct PhysicsWorldImpl;
}  // namespace detail

class BallJoint : public Component {
public:
    BallJoint() = default;
    // anchor and axis in this object's space; connected may be null (held to the world).
    BallJoint(RigidBody* connected, const Vector3& anchor, const Vector3& axis, float swingLimit, float twistLimit);
    ~BallJoint() override;

    RigidBody* connectedBody() const { return connected_.get(); }
    const Vector3& anchor() const { return anchor_; }
    const Vector3& axis() const { return axis_; }
    float swingLimit() const { return swingLimit_; }
    float twistLimit() const { return twistLimit_; }
    void setLimits(float swingDegrees, float twistDegrees);

    // True while the joint holds its bodies in the simulation. A joint whose connected body was
    // destroyed holds nothing from then on.
    bool holding() const;
    // Where the anchor is now on this body and on the connected one (world space): apart by how much
    // the joint is stretched.
    Vector3 anchorOnBody() const;
    Vector3 anchorOnConnected() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    void takeRestPose();

    Ref<RigidBody> connected_;
    bool toWorld_ = true;  // made without a connected body (one that is gone holds nothing)
    Vector3 anchor_;
    Vector3 axis_{0, -1, 0};
    float swingLimit_ = 45;
    float twistLimit_ = 20;
    // The joint frame (x along the axis) in this object's space and in the connected object's space
    // (or the world's), taken once.
    bool restTaken_ = false;
    Quaternion ownFrame_;
    Vector3 connectedAnchor_;
    Quaternion connectedFrame_;
    PhysicsWorld* world_ = nullptr;
    detail::JointEntry* entry_ = nullptr;
};

}  // namespace sl
