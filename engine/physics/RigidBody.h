#pragma once
// A rigid body: moves its object by simulation (dynamic) or follows its object's transform and pushes
// dynamic bodies out of its way (kinematic). See engine/physics/Physics.h for the manual.
//
// A body simulates with the first collider on its own object (colliders on child objects move with
// the children's transforms and count as attached to this body for queries and contacts). A dynamic
// body writes its pose to the transform after every physics step; setting the transform of a
// dynamic body teleports it, keeping its velocity. Forces, velocities and positions that are NaN or
// infinite are refused with an error: nothing moves.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace sl {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
struct PhysicsWorldImpl;
}

class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(float mass, bool kinematic = false) : mass_(mass > 0 ? mass : 1.0f), kinematic_(kinematic) {}
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);  // <= 0 is clamped to 0.001 kg with a warning

    // Kinematic: follows its transform, is not pushed, ignores forces. The ragdoll switches its bones
    // between kinematic (animated) and dynamic (limp) with this.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);

    bool affectedByGravity() const { return affectedByGravity_; }
    void setAffectedByGravity(bool on);
    // Linear and angular damping, per second (0 = none).
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float perSecond);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float perSecond);
    // Rotation locked: contacts and forces never turn the body (characters standing upright).
    bool lockRotation() const { return lockRotation_; }
    void setLockRotation(bool on);

    // Metres per second. A kinematic body reports the velocity of its last followed move.
    Vector3 velocity() const;
    void setVelocity(const Vector3& metresPerSecond);
    // Degrees per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& degreesPerSecond);
    // The centre of mass in world space (the collider's centre).
    Vector3 centreOfMass() const;

    // Pushes the body at its centre of mass; see ForceKind. No effect on a kinematic body.
    void applyForce(const Vector3& force, ForceKind mode = ForceKind::Continuous);
    // Pushes the body away from `position`: along the line from the explosion to the body's centre of
    // mass, with `upwardsModifier` metres taken off the explosion's height for the direction only
    // (which lifts bodies); the strength falls linearly from `force` at the centre to 0 at `radius`
    // and is 0 beyond it. A radius of 0 or less means no fall-off and no limit.
    void applyExplosion(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceKind mode = ForceKind::Continuous);

    bool isSleeping() const;
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    bool checkFinite(const Vector3& v, const char* what) const;
    void settingsChanged();
    void applyDamping();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool affectedByGravity_ = true;
    bool lockRotation_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    // Values set before the body is built, applied when it is.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 pendingForce_;  // newtons for the next step
    PhysicsWorld* world_ = nullptr;
    detail::BodyEntry* entry_ = nullptr;
};

}  // namespace sl
