#pragma once
// The character controller's movement: capsule sweeps through the world with collide-and-slide, a
// step-up / side / step-down split for stairs, a slope limit and a push out of anything the capsule
// was left inside (after a teleport or a size change).
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btConvexShape;

namespace sl::detail {

struct ColliderEntry;
struct PhysicsWorldImpl;

struct CharacterParams {
    float skin = 0.02f;        // gap kept to surfaces
    float stepHeight = 0.3f;
    float slopeCos = 0.7071f;  // cosine of the slope limit: steeper surfaces are walls
    float bottom = 1.0f;       // from the capsule's centre down to its lowest point
    bool wasGrounded = false;
    float groundHeight = 0;    // height of the point the capsule stood on after the last move
};

struct CharacterResult {
    MoveContacts flags = kTouchedNothing;
    bool grounded = false;
    float groundHeight = 0;  // valid when grounded
};

class CharacterMotion {
public:
    CharacterMotion(PhysicsWorldImpl& world, ColliderEntry& self);
    // Moves the capsule centre `centre` by `displacement`; returns what it touched and whether it
    // ended on walkable ground.
    CharacterResult move(Vector3& centre, const Vector3& displacement, const CharacterParams& params);

private:
    struct SweepHit {
        bool hit = false;
        Vector3 normal;
        Vector3 point;
    };
    // How far the capsule can go from `from` along unit `dir` (at most `distance`), keeping the skin.
    float travel(const Vector3& from, const Vector3& dir, float distance, float skin, SweepHit& hit);
    void depenetrate(Vector3& centre);
    // One try at the move, stepping up by `stepUp` first; `tooHigh` tells that it landed on
    // something more than a step above the ground it started on.
    CharacterResult attempt(Vector3& centre, const Vector3& displacement, const CharacterParams& p, float stepUp,
                            bool& tooHigh);
    // Whether the surface just beside a contact point, on the side away from the capsule's axis, is
    // walkable: the rounded bottom resting on a step's edge stands on the step.
    bool walkableBeside(const Vector3& contact, const Vector3& centre, float slopeCos);
    void place(const Vector3& centre);

    PhysicsWorldImpl& world_;
    ColliderEntry& self_;
    btCollisionObject* object_;
    btConvexShape* shape_;
};

}  // namespace sl::detail
