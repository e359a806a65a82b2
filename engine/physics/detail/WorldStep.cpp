// The world's per-step work: reading transforms in, stepping, writing dynamic poses out and handing
// the contacts over; and the in-place resize of character capsules.
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

bool finiteRotation(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// The first flush() builds waiting shapes and bodies so that they can be moved; the second carries
// out the rebuilds and level changes found on the way.
void PhysicsWorldImpl::sync() {
    flush();
    for (auto& e : colliders) {
        if (e->body || !e->shape) continue;
        const Transform& t = e->collider->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        const Vector3 s = t.lossyScale();
        if (p == e->objectPosition && q == e->objectRotation && s == e->objectScale) continue;
        // A scale that is not finite is left to readPose(), which reports it and keeps the old
        // placement.
        if (s != e->objectScale && s.isFinite()) {
            e->needsRebuild = true;  // sizes follow the scale
            pending = true;
            continue;
        }
        if (!readPose(*e)) continue;
        if (e->merged) level.markChanged();
        if (e->standalone) {
            e->standalone->setWorldTransform(toBt(e->position, e->rotation));
            world.updateSingleAabb(e->standalone.get());
        }
    }
    for (auto& b : bodies) {
        if (!b->rigid) continue;
        ColliderEntry& e = *b->shapeEntry;
        const Transform& t = e.collider->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (t.lossyScale() != e.objectScale && t.lossyScale().isFinite()) {
            b->needsRebuild = true;
            pending = true;
            continue;
        }
        // After a step these are the values writeBack() left in the transform, so a difference
        // means that something else moved it.
        if (p == b->writtenPosition && q == b->writtenRotation) continue;
        // A kinematic body follows; a dynamic one whose transform was set is teleported.
        if (!readPose(e)) continue;
        btTransform pose = toBt(e.position, e.rotation);
        b->rigid->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, from which Bullet works out its
        // speed: 0.1 units in a step of 0.02 s makes 5 units per second. A teleport resets that
        // pose, and wakes the body in case it sleeps.
        if (b->dynamic) {
            b->rigid->setInterpolationWorldTransform(pose);
            b->rigid->activate(true);
        }
        world.updateSingleAabb(b->rigid.get());
        b->writtenPosition = p;
        b->writtenRotation = q;
    }
    flush();
}

void PhysicsWorldImpl::writeBack() {
    for (auto& b : bodies) {
        if (!b->rigid || !b->dynamic || !b->rigid->isActive()) continue;
        ColliderEntry& e = *b->shapeEntry;
        const btTransform& pose = b->rigid->getWorldTransform();
        Vector3 p = fromBt(pose.getOrigin());
        Quaternion q = fromBt(pose.getRotation());
        if (!p.isFinite() || !finiteRotation(q)) continue;  // never expected: inputs are guarded
        Transform& t = e.collider->transform();
        // Undoes the collider's centre offset: with scale 2 and a centre of (0, 1, 0), an
        // unrotated body at height 5 puts the object at height 3.
        Vector3 objectPosition = p - q * Vector3::scale(e.desc.localCenter, e.objectScale);
        t.setPositionAndRotation(objectPosition, q);
        e.position = p;
        e.rotation = q;
        // What the transform reads back, so that rounding is not taken for a teleport.
        b->writtenPosition = e.objectPosition = t.position();
        b->writtenRotation = e.objectRotation = t.rotation();
        world.updateSingleAabb(b->rigid.get());
    }
}

void PhysicsWorldImpl::step(float dt) {
    sync();
    for (auto& b : bodies) {
        RigidBody& rb = *b->body;
        if (b->rigid) b->velocityBeforeStep = fromBt(b->rigid->getLinearVelocity());
        if (rb.pendingForce_ == Vector3::zero()) continue;
        if (b->rigid && b->dynamic) {
            b->rigid->applyCentralForce(toBt(rb.pendingForce_));
            b->rigid->activate(true);
        }
        // Dropped even when no dynamic body could take it, so forces do not pile up for a later
        // build.
        rb.pendingForce_ = Vector3::zero();
    }
    // With 0 substeps allowed, Bullet advances by dt in one go, without splitting or
    // interpolating.
    world.stepSimulation(dt, 0);
    ++steps;
    // Poses are written before contacts are delivered, so receivers find the objects where the
    // step left them.
    writeBack();
    contacts.collect(dispatcher, resolver);
    contacts.deliver();
}

void PhysicsWorldImpl::resizeCharacter(ColliderEntry& e) {
    e.collider->describe(e.desc);
    const ShapeDesc& d = e.desc;
    // Sets the size itself, not a factor on the old one, because makeConvexShape() built a unit
    // capsule. Needs an entry that has its shape and standalone object.
    e.shape->setLocalScaling(btVector3(d.radius, std::max(2.0f * d.halfSegment, 1e-4f), d.radius));
    if (readPose(e)) e.standalone->setWorldTransform(toBt(e.position, e.rotation));
    world.updateSingleAabb(e.standalone.get());
}

}  // namespace sl::detail
