#pragma once
// Trigger enter / stay / exit and collision enter, found by comparing this physics step's touching
// pairs with the last step's, and delivered after the step in a fixed order:
//   1. trigger exits, 2. trigger enters, 3. trigger stays (every pair inside, new ones included),
//   4. collision enters;
// within each group pairs go by the registration order of their colliders, and for each pair the
// components of the earlier-registered collider's object are called first, each object's components
// in their order on the object.
//
// A collider counts as touching only while it is in the world and active and enabled. When one side
// of a pair is deactivated, disabled or destroyed, the pair is missing from the next step: the other
// side gets the exit then, naming the collider that left as long as that collider still exists; a
// collider already destroyed cannot be named, so its pairs end without a call. No call ever reaches a
// component that is inactive, disabled or destroyed. A collider that comes back is a new registration
// and gets a fresh enter.
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class btDispatcher;
class btCollisionObject;

namespace sl {
class Collider;
}

namespace sl::detail {

struct ColliderEntry;

class ContactTracker {
public:
    // Maps a collision object (and, for the level mesh, a triangle) to the collider it stands for.
    using Resolver = std::function<ColliderEntry*(const btCollisionObject*, int triangleIndex)>;

    // Reads every contact manifold of the step just taken.
    void collect(btDispatcher& dispatcher, const Resolver& resolve);
    // Makes the calls for the step collected last.
    void deliver();
    // Forgets every pair (a scene went away: nothing in it may be named again).
    void forget();

private:
    struct Pair {
        std::uint64_t first = 0, second = 0;  // registration sequences, first < second
        Ref<Collider> a, b;                   // a registered first
        bool trigger = false;
        bool isNew = false;
        int contactCount = 0;
        std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // seen from a
        Vector3 velocityA, velocityB;
    };
    void add(ColliderEntry& x, ColliderEntry& y, bool trigger, const Vector3& pointOnX, const Vector3& normalTowardsX,
             float separation);
    static bool before(const Pair& l, const Pair& r) {
        return l.first != r.first ? l.first < r.first : l.second < r.second;
    }

    struct SortKey {
        std::uint64_t first, second;
        std::uint32_t index;  // into current_
    };

    std::vector<Pair> previous_, current_, sorted_;
    std::vector<SortKey> keys_;
};

}  // namespace sl::detail
