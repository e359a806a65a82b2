#pragma once
// The world's records of its colliders and rigid bodies, and the Bullet objects behind them.
//
// A registered collider is represented in Bullet in one of two ways:
// - as the shape of a rigid body on its object (the body's btRigidBody is its collision object);
// - standalone: its own btCollisionObject that follows its object's transform.
// Static level-geometry boxes are standalone for the simulation and are also merged into the level
// mesh, through which queries meet them.
#include "engine/math/Math.h"
#include "engine/physics/detail/ShapeDesc.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {
class BallJoint;
class Collider;
class RigidBody;
}  // namespace sl

namespace sl::detail {

struct BodyEntry;

// Triangles of a mesh shape, kept alive for Bullet's mesh interface.
struct MeshStore {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> interface;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t sequence = 0;  // registration order: fixes the order of contacts and results
    ShapeDesc desc;
    // Placement of the shape (object pose with the centre offset applied), world space.
    Vector3 position;
    Quaternion rotation;
    // The object's pose and scale when last synced, to notice moves.
    Vector3 objectPosition;
    Quaternion objectRotation;
    Vector3 objectScale{1, 1, 1};

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshStore> mesh;
    std::unique_ptr<btCollisionObject> standalone;
    BodyEntry* body = nullptr;  // the body that simulates with this shape
    bool merged = false;        // also part of the level mesh (queries skip its own object)

    // Classification read by the pair filter and contacts.
    bool trigger = false;
    bool moving = false;   // attached to a rigid body, or a character: takes part in trigger pairs
    bool dynamic = false;  // the shape of a dynamic body
    bool needsRebuild = true;
    bool badPoseReported = false;  // its object's placement was not finite (logged once)

    btCollisionObject* object() const;
};

struct BodyEntry {
    RigidBody* body = nullptr;
    std::uint64_t sequence = 0;
    int depth = 0;  // hierarchy depth: parents write their pose before children
    std::unique_ptr<btRigidBody> rigid;
    ColliderEntry* shapeEntry = nullptr;
    bool dynamic = false;        // as built
    bool needsRebuild = true;
    Vector3 velocityBeforeStep;  // what contacts of the step report: the motion that led to them
    Vector3 writtenPosition;     // the object pose this body last wrote, to notice teleports
    Quaternion writtenRotation;
};

// A ball joint's constraint, built while both bodies exist and one of them is dynamic.
struct JointEntry {
    BallJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool needsRebuild = true;
};

inline btCollisionObject* ColliderEntry::object() const {
    if (standalone) return standalone.get();
    if (body && body->rigid) return body->rigid.get();
    return nullptr;
}

// btCollisionObject::getUserIndex() values telling what the user pointer holds.
enum : int { kUserCollider = 1, kUserLevelMesh = 2 };

}  // namespace sl::detail
