#pragma once
// Inside the physics world: the Bullet world, the records of colliders and bodies, the level mesh and
// the contact tracker. Bullet objects are created and destroyed only here, in flush(), and removed
// at once when their collider or body leaves the world.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Entries.h"
#include "engine/physics/detail/LevelMesh.h"
#include "engine/physics/detail/LoggingDebugDrawer.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/QueryCasts.h"
#include "engine/physics/detail/TriggerShapePairs.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <memory>
#include <vector>

namespace sl::detail {

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(const PhysicsSettings& settings);
    ~PhysicsWorldImpl();

    // Builds whatever registration or change left pending.
    void flush();
    // Reads the transforms of static and kinematic colliders and bodies (and teleported dynamic
    // bodies) into the world.
    void sync();
    // One physics step: sync, forces, simulation, pose write-back, contacts.
    void step(float dt);
    // The collider a collision object (and level-mesh triangle) stands for.
    ColliderEntry* resolve(const btCollisionObject* object, int triangleIndex) const;

    void rebuildBody(BodyEntry& body);
    // Joints: (re)built in flush() after the bodies; released before a body they hold goes.
    void rebuildJoint(JointEntry& joint);
    void releaseJoint(JointEntry& joint);
    void releaseJointsOf(const btRigidBody& rigid);
    void markJointsOf(const RigidBody& body);
    void releaseRigid(BodyEntry& body);
    void rebuildStandalone(ColliderEntry& entry);
    void removeStandalone(ColliderEntry& entry);
    bool buildShape(ColliderEntry& entry);
    void classify(ColliderEntry& entry) const;
    // Reads the object's placement into the entry; false (with one error) when it is not finite.
    bool readPose(ColliderEntry& entry);
    void writeBack();
    // A character controller changed size: its capsule is resized in place (it may every frame).
    void resizeCharacter(ColliderEntry& entry);

    PhysicsSettings settings;
    LoggingDebugDrawer drawer;
    PairFilter filter;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
    std::vector<Collider*> colliderList;                    // the same, for readers
    std::vector<std::unique_ptr<BodyEntry>> bodies;         // parents before children
    std::vector<std::unique_ptr<JointEntry>> joints;
    LevelMesh level;

    btDefaultCollisionConfiguration configuration;
    TriggerShapePairs triggerPairs;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    ContactTracker contacts;
    ContactTracker::Resolver resolver;
    std::vector<CastHit> castScratch;           // reused by queries: no allocation per query
    std::vector<ColliderEntry*> overlapScratch;
    std::uint64_t nextSequence = 1;
    bool pending = false;        // some entry waits for flush()
    bool bodiesChanged = false;  // a body came or went: attachments may differ
    long long steps = 0;
};

}  // namespace sl::detail
