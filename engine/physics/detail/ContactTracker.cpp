#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Entries.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace sl::detail {
namespace {

bool present(const ColliderEntry& e) { return e.collider && e.collider->isActiveAndEnabled(); }

Vector3 velocityOf(const ColliderEntry& e) {
    if (e.body && e.body->rigid) return e.body->velocityBeforeStep;
    return {};
}

// Calls `call` on every active, enabled component of the object carrying `receiver`. The count is
// taken first: a component added by one of these calls waits for the next contact.
template <typename Call>
void callComponents(Collider& receiver, Call&& call) {
    GameObject& object = receiver.gameObject();
    if (!object.activeInHierarchy()) return;
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

}  // namespace

void ContactTracker::add(ColliderEntry& x, ColliderEntry& y, bool trigger, const Vector3& pointOnX,
                         const Vector3& normalTowardsX, float separation) {
    ColliderEntry* a = &x;
    ColliderEntry* b = &y;
    Vector3 normal = normalTowardsX;
    if (b->sequence < a->sequence) {
        std::swap(a, b);
        normal = -normal;
    }
    // Points of one pair arrive together or from the same manifold; look at the last record first.
    Pair* pair = nullptr;
    for (auto it = current_.rbegin(); it != current_.rend() && it - current_.rbegin() < 4; ++it)
        if (it->first == a->sequence && it->second == b->sequence) {
            pair = &*it;
            break;
        }
    if (!pair) {
        current_.emplace_back();
        pair = &current_.back();
        pair->first = a->sequence;
        pair->second = b->sequence;
        pair->a = a->collider;
        pair->b = b->collider;
        pair->trigger = trigger;
        pair->velocityA = velocityOf(*a);
        pair->velocityB = velocityOf(*b);
    }
    if (pair->contactCount < Collision::kMaxContacts)
        pair->contacts[static_cast<std::size_t>(pair->contactCount++)] = {pointOnX, normal, separation};
}

void ContactTracker::collect(btDispatcher& dispatcher, const Resolver& resolve) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            ColliderEntry* e0 = resolve(o0, pt.m_index0);
            ColliderEntry* e1 = resolve(o1, pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || !present(*e0) || !present(*e1)) continue;
            const bool trigger = e0->trigger || e1->trigger;
            // Volumes count real overlap only; solid contacts count while Bullet keeps the point,
            // so a crate resting on the floor does not flicker in and out of contact.
            if (trigger && pt.getDistance() > 0) continue;
            add(*e0, *e1, trigger, fromBt(pt.getPositionWorldOnA()), fromBt(pt.m_normalWorldOnB), pt.getDistance());
        }
    }
    // Sort small keys, not the records (each carries its contact points); the keys go through the
    // same comparisons as the records would, so the order comes out the same, ties included.
    keys_.clear();
    for (std::size_t i = 0; i < current_.size(); ++i)
        keys_.push_back(SortKey{current_[i].first, current_[i].second, static_cast<std::uint32_t>(i)});
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& l, const SortKey& r) {
        return l.first != r.first ? l.first < r.first : l.second < r.second;
    });
    // Gather in that order, merging the records of one pair that came from several manifolds
    // (level-mesh parts).
    sorted_.clear();
    for (const SortKey& key : keys_) {
        Pair& it = current_[key.index];
        if (!sorted_.empty() && sorted_.back().first == it.first && sorted_.back().second == it.second) {
            Pair& kept = sorted_.back();
            for (int i = 0; i < it.contactCount && kept.contactCount < Collision::kMaxContacts; ++i) {
                const auto from = static_cast<std::size_t>(i), to = static_cast<std::size_t>(kept.contactCount++);
                kept.contacts[to] = it.contacts[from];
            }
            continue;
        }
        sorted_.push_back(std::move(it));
    }
    current_.swap(sorted_);
}

void ContactTracker::deliver() {
    // Mark new pairs, and leave the ended ones at the front of previous_ for the exits.
    auto p = previous_.begin();
    auto ended = previous_.begin();
    for (Pair& c : current_) {
        while (p != previous_.end() && before(*p, c)) *ended++ = std::move(*p++);
        const bool continuing = p != previous_.end() && !before(c, *p);
        c.isNew = !continuing;
        if (continuing) ++p;
    }
    while (p != previous_.end()) *ended++ = std::move(*p++);
    previous_.erase(ended, previous_.end());

    // 1. Exits: each side that is still there hears of the other, if that one still exists.
    for (Pair& gone : previous_) {
        if (!gone.trigger) continue;
        Collider* a = gone.a.get();
        Collider* b = gone.b.get();
        if (a && b) {
            callComponents(*a, [&](Component& c) { c.onTriggerExit(*b); });
            if ((b = gone.b.get()) && (a = gone.a.get()))
                callComponents(*b, [&](Component& c) { c.onTriggerExit(*a); });
        }
    }
    // 2. and 3. Enters, then stays; both colliders must still be present at each call.
    auto bothPresent = [](const Pair& pair, Collider*& a, Collider*& b) {
        a = pair.a.get();
        b = pair.b.get();
        return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
    };
    Collider *a = nullptr, *b = nullptr;
    for (int stage = 0; stage < 2; ++stage) {
        for (const Pair& pair : current_) {
            if (!pair.trigger || (stage == 0 && !pair.isNew)) continue;
            if (!bothPresent(pair, a, b)) continue;
            if (stage == 0)
                callComponents(*a, [&](Component& c) { c.onTriggerEnter(*b); });
            else
                callComponents(*a, [&](Component& c) { c.onTriggerStay(*b); });
            if (!bothPresent(pair, a, b)) continue;
            if (stage == 0)
                callComponents(*b, [&](Component& c) { c.onTriggerEnter(*a); });
            else
                callComponents(*b, [&](Component& c) { c.onTriggerStay(*a); });
        }
    }
    // 4. Collision enters, each side seeing the other.
    for (const Pair& pair : current_) {
        if (pair.trigger || !pair.isNew || !bothPresent(pair, a, b)) continue;
        Collision seenByA;
        seenByA.collider = b;
        seenByA.rigidBody = b->owningBody();
        seenByA.relativeVelocity = pair.velocityB - pair.velocityA;
        seenByA.contactCount = pair.contactCount;
        seenByA.contacts = pair.contacts;
        callComponents(*a, [&](Component& c) { c.onCollisionEnter(seenByA); });
        if (!bothPresent(pair, a, b)) continue;
        Collision seenByB = seenByA;
        seenByB.collider = a;
        seenByB.rigidBody = a->owningBody();
        seenByB.relativeVelocity = pair.velocityA - pair.velocityB;
        for (int i = 0; i < seenByB.contactCount; ++i) seenByB.contacts[static_cast<std::size_t>(i)].normal *= -1.0f;
        callComponents(*b, [&](Component& c) { c.onCollisionEnter(seenByB); });
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::forget() {
    previous_.clear();
    current_.clear();
    sorted_.clear();
}

}  // namespace sl::detail
