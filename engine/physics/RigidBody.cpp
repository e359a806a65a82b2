/*
 * Holds a rigid body's settings and passes them to its Bullet body when there is one. The
 * component joins the world when enabled and leaves when disabled or destroyed; in between, entry_
 * may exist before its Bullet body does, so setters store values here as well. Changes of mass,
 * kinematic state or gravity use ask the world for a rebuild, while damping, rotation lock and
 * velocity act on the live body. Forces either gather in pendingForce_ or change the velocity at
 * once.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Entries.h"

#include <cmath>

namespace sl {
namespace {

// Gives the Bullet body only when it is built and dynamic. Kinematic, unbuilt and unregistered
// bodies all give nullptr, so callers need one test.
btRigidBody* simulated(detail::BodyEntry* e) { return e && e->rigid && e->dynamic ? e->rigid.get() : nullptr; }

}  // namespace

RigidBody::~RigidBody() {
    // World removal clears world_, so a body already disabled is not removed twice.
    if (world_) world_->remove(*this);
}

void RigidBody::onEnable() {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    // Without a world, world_ and entry_ stay null and the setters merely store their values.
    if (!world) {
        Log::error("physics: object '{}' has a rigid body but the engine has no physics world; it takes no part",
                   gameObject().name());
        return;
    }
    world->add(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

bool RigidBody::checkFinite(const Vector3& v, const char* what) const {
    if (v.isFinite()) return true;
    Log::error("physics: object '{}' rigid body: {} ({}, {}, {}) is not finite; ignored, nothing moves",
               gameObject().name(), what, v.x, v.y, v.z);
    return false;
}

void RigidBody::settingsChanged() {
    if (world_) world_->changed(*this);
}

void RigidBody::setMass(float kilograms) {
    // This test must come first: NaN <= 0 is false, so NaN would pass the clamp below and be
    // stored.
    if (!std::isfinite(kilograms)) {
        Log::error("physics: object '{}' rigid body: mass {} is not finite; kept {}", gameObject().name(), kilograms,
                   mass_);
        return;
    }
    if (kilograms <= 0) {
        Log::warn("physics: object '{}' rigid body: mass {} is not positive; clamped to 0.001", gameObject().name(),
                  kilograms);
        // mass_ always stays above zero, which the division for impulses relies on. A mass of -5
        // becomes 0.001.
        kilograms = 0.001f;
    }
    if (kilograms == mass_) return;
    mass_ = kilograms;
    settingsChanged();
}

void RigidBody::setKinematic(bool on) {
    // An unchanged value returns early, because settingsChanged() costs a rebuild of the Bullet
    // body.
    if (kinematic_ == on) return;
    kinematic_ = on;
    settingsChanged();
}

void RigidBody::setAffectedByGravity(bool on) {
    if (affectedByGravity_ == on) return;
    affectedByGravity_ = on;
    settingsChanged();
}

void RigidBody::setLinearDamping(float perSecond) {
    if (!std::isfinite(perSecond)) return;
    linearDamping_ = std::fmax(0.0f, perSecond);
    applyDamping();
}

void RigidBody::setAngularDamping(float perSecond) {
    if (!std::isfinite(perSecond)) return;
    angularDamping_ = std::fmax(0.0f, perSecond);
    applyDamping();
}

void RigidBody::setLockRotation(bool on) {
    lockRotation_ = on;
    if (entry_ && entry_->rigid) {
        entry_->rigid->setAngularFactor(on ? 0.0f : 1.0f);
        // A zero angular factor stops new turning but not spin the body already has, so that is
        // cleared as well.
        if (on) entry_->rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vector3 RigidBody::velocity() const {
    if (entry_ && entry_->rigid) return detail::fromBt(entry_->rigid->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const Vector3& v) {
    if (!checkFinite(v, "velocity")) return;
    // Stored even when no dynamic body exists, so a velocity set before the build is not lost.
    velocity_ = v;
    if (btRigidBody* body = simulated(entry_)) {
        body->setLinearVelocity(detail::toBt(v));
        // Bullet does not move a sleeping body, so it is woken to act on the new velocity.
        body->activate(true);
    }
}

Vector3 RigidBody::angularVelocity() const {
    // Bullet works in radians per second and this class in degrees: pi comes back as 180.
    if (entry_ && entry_->rigid) return detail::fromBt(entry_->rigid->getAngularVelocity()) * kRad2Deg;
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vector3& degreesPerSecond) {
    if (!checkFinite(degreesPerSecond, "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (btRigidBody* body = simulated(entry_)) {
        body->setAngularVelocity(detail::toBt(degreesPerSecond * kDeg2Rad));
        body->activate(true);
    }
}

Vector3 RigidBody::centreOfMass() const {
    // In Bullet the origin of a body's world transform is its centre of mass. Before the build,
    // the object's position stands in.
    if (entry_ && entry_->rigid) return detail::fromBt(entry_->rigid->getWorldTransform().getOrigin());
    return transform().position();
}

void RigidBody::applyForce(const Vector3& force, ForceKind mode) {
    if (!checkFinite(force, "force")) return;
    if (kinematic_) return;
    switch (mode) {
        case ForceKind::Continuous:
            // Forces add up until the step: calls of 10 and 5 newtons along one axis give 15.
            pendingForce_ += force;
            return;
        case ForceKind::Acceleration:
            // Multiplying by mass cancels the later division: 2 metres per second squared on 5 kg
            // is stored as 10 newtons.
            pendingForce_ += force * mass_;
            return;
        case ForceKind::Impulse:
            // An impulse of 10 on 5 kg adds 2 metres per second. Going through setVelocity() also
            // checks the sum and wakes the body.
            setVelocity(velocity() + force / mass_);
            return;
        case ForceKind::VelocityChange:
            setVelocity(velocity() + force);
            return;
    }
}

void RigidBody::applyExplosion(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceKind mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Log::error("physics: object '{}' rigid body: explosion force {}, radius {}, upwards {} is not finite; ignored",
                   gameObject().name(), force, radius, upwardsModifier);
        return;
    }
    if (!checkFinite(position, "explosion position")) return;
    const Vector3 centre = centreOfMass();
    const float distance = Vector3::distance(centre, position);
    float strength = force;
    if (radius > 0) {
        if (distance > radius) return;
        // With force 100, radius 10 and distance 4 the strength is 60. The enclosing test keeps a
        // zero radius out of the division.
        strength *= 1.0f - distance / radius;
    }
    // Only the direction uses the lowered point; the fall-off used the real position. For a body 3
    // metres to the side at equal height, a modifier of 1 gives a direction of about 0.95 sideways
    // and 0.32 up.
    Vector3 from = position - Vector3::up() * upwardsModifier;
    Vector3 direction = (centre - from).normalized();
    if (direction == Vector3::zero()) direction = Vector3::up();  // at the very centre: straight up
    applyForce(direction * strength, mode);
}

// Bullet scales speed by (1 - d) to the power of the time step, so d = 1 - exp(-k) gives exp(-k *
// dt). A rate of 0.5 becomes about 0.39, and 0 stays 0.
void RigidBody::applyDamping() {
    // Bullet takes the fraction of speed lost per second; ours is an exponential rate.
    if (entry_ && entry_->rigid)
        entry_->rigid->setDamping(1.0f - std::exp(-linearDamping_), 1.0f - std::exp(-angularDamping_));
}

// A body that is not built yet counts as awake.
bool RigidBody::isSleeping() const { return entry_ && entry_->rigid && !entry_->rigid->isActive(); }

void RigidBody::wakeUp() {
    if (entry_ && entry_->rigid) entry_->rigid->activate(true);
}

}  // namespace sl
