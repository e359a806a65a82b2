#pragma once
// Plain records that physics queries and contacts hand back. See engine/physics/Physics.h for the
// manual. Units: metres, seconds, kilograms; directions are unit vectors.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <limits>

namespace sl {

class Collider;
class GameObject;
class RigidBody;
class Transform;

// Every query states whether trigger volumes take part in it.
enum class Triggers : std::uint8_t {
    Skip,     // trigger volumes are invisible to the query
    Include,  // trigger volumes are reported like solid colliders
};

// How RigidBody::applyForce and applyExplosion apply their vector.
enum class ForceKind : std::uint8_t {
    Continuous,      // newtons, spread over the next physics step (mass matters)
    Acceleration,    // metres per second squared over the next physics step (mass ignored)
    Impulse,         // newton-seconds, changes the velocity at once (mass matters)
    VelocityChange,  // metres per second, added to the velocity at once (mass ignored)
};

// A ray or sweep length with no limit.
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// Axis-aligned box in world space.
struct ColliderBounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

// One hit of a ray or sphere cast. The handles test empty once their target is destroyed, so a hit
// may be kept across frames.
struct RayHit {
    Vector3 point;         // where the ray (or the swept sphere's surface) meets the collider
    Vector3 normal;        // unit surface normal at the point, facing back along the cast
    float distance = 0;    // from the origin to the point (sphere cast: how far the centre travelled)
    Ref<Collider> collider;
    Ref<RigidBody> rigidBody;  // the collider's rigid body (on its object or a parent), or empty
    int triangleIndex = -1;    // triangle of a mesh collider, else -1

    GameObject* gameObject() const;  // the collider's object, or nullptr when it is gone
    Transform* transform() const;
};

// One contact point of a collision, seen from the receiver: the normal points from the other
// collider towards the receiver's.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;  // negative while the shapes overlap
};

// What onCollisionEnter receives: the other side of the contact.
struct Collision {
    static constexpr int kMaxContacts = 4;
    Ref<Collider> collider;    // the other collider
    Ref<RigidBody> rigidBody;  // the other collider's rigid body, or empty
    Vector3 relativeVelocity;  // other's velocity minus the receiver's, metres per second
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

// What a character controller's move touched, as bit flags.
enum MoveContacts : std::uint8_t {
    kTouchedNothing = 0,
    kTouchedSides = 1,
    kTouchedAbove = 2,
    kTouchedBelow = 4,
};

}  // namespace sl
