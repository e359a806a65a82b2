// The world's records turned into Bullet objects: shapes, standalone collision objects, rigid bodies.
#include "engine/physics/detail/WorldImpl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace sl::detail {
namespace {

constexpr float kBoxMargin = 0.04f;

bool finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool mergeable(const ColliderEntry& e) {
    return e.desc.kind == Collider::Kind::Box && e.collider->levelGeometry() && !e.trigger && !e.moving && !e.body;
}

std::unique_ptr<btCollisionShape> makeConvexShape(const ShapeDesc& d) {
    switch (d.kind) {
        case Collider::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(d.halfExtents));
            // A thin box gets a thinner margin, at most half its smallest half size: (1, 0.02, 1)
            // gets 0.01, (1, 1, 1) gets the full 0.04. The outer size stays the same, because
            // Bullet takes the margin from the inside.
            float smallest = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case Collider::Kind::Capsule:
            // Bullet wants the full distance between the end spheres' centres, not the total
            // height: radius 0.5 and halfSegment 0.5 make a capsule 2 high with a 1 passed here.
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfSegment);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfSegment);
            return std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment);
        case Collider::Kind::Character: {
            // A unit capsule scaled to size, so the controller can change size every frame in place.
            auto capsule = std::make_unique<btCapsuleShape>(1.0f, 1.0f);
            // The lower limit keeps a capsule with no straight part from getting a scale of 0,
            // which Bullet would divide by when the scale is next set.
            capsule->setLocalScaling(btVector3(d.radius, std::max(2.0f * d.halfSegment, 1e-4f), d.radius));
            return capsule;
        }
        case Collider::Kind::Mesh:
            break;
    }
    return nullptr;
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

namespace {

btDefaultCollisionConstructionInfo poolsFor(const PhysicsSettings& s) {
    btDefaultCollisionConstructionInfo info;
    // A setting of 0 or less still gives pools of one element.
    const int pool = std::max(s.contactPoolSize, 1);
    info.m_defaultMaxPersistentManifoldPoolSize = pool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = pool;
    return info;
}

}  // namespace

// Members are initialised in the order the class declares them, and that order matters: the
// configuration needs the settings, the dispatcher the configuration, and the world its
// dispatcher, broadphase and solver. triggerPairs stands before the dispatcher, so it also
// outlives it.
PhysicsWorldImpl::PhysicsWorldImpl(const PhysicsSettings& s)
    : settings(s),
      configuration(poolsFor(s)),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    triggerPairs.install(dispatcher, configuration);
    world.setGravity(toBt(settings.gravity));
    world.setDebugDrawer(&drawer);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    resolver = [this](const btCollisionObject* object, int triangle) { return resolve(object, triangle); };
}

// Takes things out in order of dependence: constraints refer to rigid bodies, and rigid bodies to
// their colliders' shapes. The Bullet world is still whole here, since members are destroyed after
// this body runs. The components may live on, so their pointers into the world are cleared.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& j : joints) {
        releaseJoint(*j);
        j->joint->world_ = nullptr;
        j->joint->entry_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->rigid) world.removeRigidBody(b->rigid.get());
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->standalone) world.removeCollisionObject(c->standalone.get());
        c->collider->world_ = nullptr;
        c->collider->entry_ = nullptr;
    }
    level.clear(world);
}

// One level-mesh object stands for many colliders, so there the triangle picks the entry; a
// collider's own object carries its entry in the user pointer. Objects with neither index give
// null.
ColliderEntry* PhysicsWorldImpl::resolve(const btCollisionObject* object, int triangleIndex) const {
    if (object->getUserIndex() == kUserLevelMesh) return level.partOfTriangle(triangleIndex);
    if (object->getUserIndex() == kUserCollider) return static_cast<ColliderEntry*>(object->getUserPointer());
    return nullptr;
}

// Needs the shape description and, for a body's collider, e.body and its dynamic flag already set.
// A collider without a body of its own still counts as moving when owningBody() finds one.
void PhysicsWorldImpl::classify(ColliderEntry& e) const {
    e.trigger = e.collider->isTrigger();
    e.moving = e.body != nullptr || e.desc.kind == Collider::Kind::Character || e.collider->owningBody() != nullptr;
    e.dynamic = e.body != nullptr && e.body->dynamic;
}

bool PhysicsWorldImpl::readPose(ColliderEntry& e) {
    const Transform& t = e.collider->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    // Nothing is stored before the check passes, so a bad placement leaves the last good one in
    // use. The error appears once and is armed again by the next finite placement.
    if (!p.isFinite() || !finite(q) || !s.isFinite()) {
        if (!e.badPoseReported)
            Log::error("physics: object '{}' has a placement that is not finite; its collider stays where it was",
                       e.collider->gameObject().name());
        e.badPoseReported = true;
        return false;
    }
    e.badPoseReported = false;
    e.objectPosition = p;
    e.objectRotation = q;
    e.objectScale = s;
    e.position = t.transformPoint(e.desc.localCenter);
    e.rotation = e.desc.upright ? Quaternion::identity() : q;
    return true;
}

// The old shape must no longer be in use by a Bullet object when this runs; callers remove that
// object first. The shape goes before the mesh store, because it points into that store. Returns
// false, with no shape left, for a mesh without indices.
bool PhysicsWorldImpl::buildShape(ColliderEntry& e) {
    e.collider->describe(e.desc);
    e.shape.reset();
    e.mesh.reset();
    if (e.desc.kind != Collider::Kind::Mesh) {
        e.shape = makeConvexShape(e.desc);
        return e.shape != nullptr;
    }
    const auto& verts = *e.desc.meshVertices;
    const auto& idx = *e.desc.meshIndices;
    if (idx.empty()) return false;
    e.mesh = std::make_unique<MeshStore>();
    e.mesh->vertices.reserve(verts.size() * 3);
    for (const Vector3& v : verts) {
        Vector3 s = Vector3::scale(v, e.desc.meshScale);
        e.mesh->vertices.insert(e.mesh->vertices.end(), {s.x, s.y, s.z});
    }
    // Bullet reads the vertices and indices in place and keeps no copy, so the entry owns both,
    // and their buffers must not grow once their addresses are taken below.
    e.mesh->indices = idx;
    btIndexedMesh m;
    m.m_numTriangles = static_cast<int>(idx.size() / 3);
    m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e.mesh->indices.data());
    m.m_triangleIndexStride = 3 * sizeof(int);
    m.m_numVertices = static_cast<int>(verts.size());
    m.m_vertexBase = reinterpret_cast<const unsigned char*>(e.mesh->vertices.data());
    m.m_vertexStride = 3 * sizeof(float);
    e.mesh->interface = std::make_unique<btTriangleIndexVertexArray>();
    e.mesh->interface->addIndexedMesh(m, PHY_INTEGER);
    e.shape = std::make_unique<btBvhTriangleMeshShape>(e.mesh->interface.get(), true);
    return true;
}

// Checks both places, since rebuildStandalone() can put an entry into the level mesh and also give
// it an object of its own.
void PhysicsWorldImpl::removeStandalone(ColliderEntry& e) {
    if (e.standalone) {
        world.removeCollisionObject(e.standalone.get());
        e.standalone.reset();
    }
    if (e.merged) level.remove(e);
}

// The order counts: buildShape() fills the description that classify() and readPose() use, and
// mergeable() needs the flags from classify().
void PhysicsWorldImpl::rebuildStandalone(ColliderEntry& e) {
    e.needsRebuild = false;
    removeStandalone(e);
    if (!buildShape(e)) return;  // an empty mesh: nothing to represent
    classify(e);
    readPose(e);
    if (mergeable(e)) level.add(e);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.shape.get());
    object->setWorldTransform(toBt(e.position, e.rotation));
    int flags = 0;
    // This flag is also what TriggerAwareCreateFunc looks at to choose the overlap test.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (e.desc.kind == Collider::Kind::Character)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
    else if (e.moving || e.trigger)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Objects moved from outside must not fall asleep, or Bullet would stop testing pairs in which
    // nothing else is awake.
    if (!(flags & btCollisionObject::CF_STATIC_OBJECT)) object->setActivationState(DISABLE_DEACTIVATION);
    object->setUserPointer(&e);
    object->setUserIndex(kUserCollider);
    e.standalone = std::move(object);
    world.addCollisionObject(e.standalone.get(), 1, -1);
}

void PhysicsWorldImpl::releaseRigid(BodyEntry& b) {
    if (b.rigid) {
        // Keep the motion for the next build (a ragdoll bone keeps its swing when it goes limp).
        b.body->velocity_ = fromBt(b.rigid->getLinearVelocity());
        // Bullet counts radians per second, the component degrees: 3.14159 becomes 180.
        b.body->angularVelocity_ = fromBt(b.rigid->getAngularVelocity()) * kRad2Deg;
        // Constraints hold references to this body and must be gone before it is.
        releaseJointsOf(*b.rigid);
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
    }
    // The collider is handed back. If no body takes it again, the collider pass of flush() gives
    // it a standalone object.
    if (b.shapeEntry) {
        b.shapeEntry->body = nullptr;
        b.shapeEntry->needsRebuild = true;
        pending = true;
        b.shapeEntry = nullptr;
    }
}

void PhysicsWorldImpl::rebuildBody(BodyEntry& b) {
    b.needsRebuild = false;
    releaseRigid(b);
    RigidBody& rb = *b.body;
    // The body's shape: the first collider of its own object that is in this world.
    ColliderEntry* chosen = nullptr;
    for (const auto& c : rb.gameObject().components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (col && col->entry_ && col->kind() != Collider::Kind::Character && !c->isDestroyed()) {
            chosen = col->entry_;
            break;
        }
    }
    if (!chosen) return;  // no shape yet: the body waits for a collider
    // The body takes over the collider, so its own object and its share of the level mesh go;
    // otherwise both would collide in the same place.
    removeStandalone(*chosen);
    chosen->needsRebuild = false;
    if (!buildShape(*chosen)) return;
    readPose(*chosen);
    b.depth = depthOf(rb.transform());

    bool dynamic = !rb.kinematic_;
    if (dynamic && chosen->desc.kind == Collider::Kind::Mesh) {
        Log::error("physics: object '{}': a mesh collider cannot be simulated; its rigid body is held kinematic",
                   rb.gameObject().name());
        dynamic = false;
    }
    b.dynamic = dynamic;
    // Mass 0 tells Bullet that forces do not move the body; the kinematic flag below then lets its
    // transform drive it.
    const float mass = dynamic ? rb.mass_ : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) chosen->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, chosen->shape.get(), inertia);
    info.m_startWorldTransform = toBt(chosen->position, chosen->rotation);
    // Bullet takes the share of speed lost in one second, the component a decay rate. A rate of 1
    // gives 1 - 1/e = 0.632, leaving 37% after a second whatever the step length; a rate of 0
    // gives no damping.
    info.m_linearDamping = 1.0f - std::exp(-rb.linearDamping_);
    info.m_angularDamping = 1.0f - std::exp(-rb.angularDamping_);
    b.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.rigid;
    int flags = body.getCollisionFlags();
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (chosen->collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (!dynamic) body.setActivationState(DISABLE_DEACTIVATION);
    if (rb.lockRotation_) body.setAngularFactor(0.0f);
    body.setUserPointer(chosen);
    body.setUserIndex(kUserCollider);
    // The link to the body and b.dynamic have to be set before classify(), which reads them.
    chosen->body = &b;
    b.shapeEntry = chosen;
    classify(*chosen);

    world.addRigidBody(&body, 1, -1);
    // Added bodies take the world's gravity; a body without gravity gets none.
    if (!rb.affectedByGravity_) {
        // The flag keeps a later world.setGravity() from giving the body its weight back.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (dynamic) {
        body.setLinearVelocity(toBt(rb.velocity_));
        body.setAngularVelocity(toBt(rb.angularVelocity_ * kDeg2Rad));
    }
    // sync() compares the transform with these; equal values here keep it from taking the build
    // for a teleport.
    b.writtenPosition = chosen->objectPosition;
    b.writtenRotation = chosen->objectRotation;
    markJointsOf(rb);
}

namespace {

// A point and frame in an object's space, in the space of the body built on its collider (centred
// on the collider, turned with the object, in world units).
btTransform inBodySpace(const BodyEntry& b, const Vector3& point, const Quaternion& frame) {
    // With a centre of (0, 1, 0) and scale 2, the point (0, 1.5, 0) becomes (0, 1, 0). The frame
    // needs no change because the body turns with the object. b must have its shape entry;
    // rebuildJoint() checks this first.
    const ColliderEntry& e = *b.shapeEntry;
    return toBt(Vector3::scale(point - e.desc.localCenter, e.objectScale), frame);
}

}  // namespace

void PhysicsWorldImpl::markJointsOf(const RigidBody& body) {
    for (auto& j : joints) {
        const BallJoint& joint = *j->joint;
        if (&joint.gameObject() == &body.gameObject() || joint.connected_.get() == &body) {
            j->needsRebuild = true;
            pending = true;
        }
    }
}

void PhysicsWorldImpl::releaseJoint(JointEntry& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
}

void PhysicsWorldImpl::releaseJointsOf(const btRigidBody& rigid) {
    for (auto& j : joints) {
        if (!j->constraint) continue;
        // For a joint held to the world, the second body is Bullet's own fixed one, which matches
        // no entry.
        if (&j->constraint->getRigidBodyA() != &rigid && &j->constraint->getRigidBodyB() != &rigid) continue;
        releaseJoint(*j);
        j->needsRebuild = true;
        pending = true;
    }
}

void PhysicsWorldImpl::rebuildJoint(JointEntry& j) {
    j.needsRebuild = false;
    releaseJoint(j);
    BallJoint& joint = *j.joint;
    const RigidBody* own = joint.gameObject().getComponent<RigidBody>();
    const RigidBody* other = joint.connected_.get();
    auto builtRigid = [](const RigidBody* body) -> btRigidBody* {
        const BodyEntry* e = body ? body->entry_ : nullptr;
        return e && e->rigid && e->shapeEntry ? e->rigid.get() : nullptr;
    };
    btRigidBody* a = builtRigid(own);
    btRigidBody* b = builtRigid(other);
    if (!a || (other && !b)) return;  // a body is not built yet: its build marks the joint again
    if (!other && !joint.toWorld_) return;  // its connected body is gone
    const bool anyDynamic = own->entry_->dynamic || (other && other->entry_->dynamic);
    if (!anyDynamic) return;  // both follow their transforms: nothing to hold
    const btTransform frameA = inBodySpace(*own->entry_, joint.anchor_, joint.ownFrame_);
    if (other) {
        const btTransform frameB = inBodySpace(*other->entry_, joint.connectedAnchor_, joint.connectedFrame_);
        j.constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
    } else {
        j.constraint = std::make_unique<btConeTwistConstraint>(*a, frameA);
        // Held to the world: the frame on the world side is where the anchor was at rest.
        j.constraint->setFrames(frameA, toBt(joint.connectedAnchor_, joint.connectedFrame_));
    }
    // Both swing limits are equal, which makes the cone round; 45 degrees becomes 0.785.
    const float swing = joint.swingLimit_ * kDeg2Rad;
    j.constraint->setLimit(swing, swing, joint.twistLimit_ * kDeg2Rad);
    // Close most of a stretch in one step: limbs lying on the ground pull hard at their joints.
    for (int axis = 0; axis < 3; ++axis) j.constraint->setParam(BT_CONSTRAINT_ERP, 0.8f, axis);
    world.addConstraint(j.constraint.get(), true);  // the two bodies do not collide
}

// Order matters: bodies first, as they claim colliders or hand them back; then the colliders left
// without a body; then joints, which need finished bodies; the level mesh last, after entries have
// joined or left it.
void PhysicsWorldImpl::flush() {
    if (bodiesChanged) {
        bodiesChanged = false;
        // Whether a collider moves depends on the bodies above it; a changed answer re-enters it in
        // the world so that Bullet pairs it anew.
        for (auto& e : colliders) {
            if (e->body) continue;
            bool before = e->moving;
            classify(*e);
            if (e->moving != before) {
                e->needsRebuild = true;
                pending = true;
            }
        }
    }
    if (pending) {
        // Cleared before the passes, so that work they ask for stays pending for the next flush().
        pending = false;
        for (auto& b : bodies)
            if (b->needsRebuild) rebuildBody(*b);
        for (auto& e : colliders)
            if (e->needsRebuild && !e->body) rebuildStandalone(*e);
        for (auto& j : joints)
            if (j->needsRebuild) rebuildJoint(*j);
    }
    if (level.dirty()) level.rebuild(world);
}

}  // namespace sl::detail
