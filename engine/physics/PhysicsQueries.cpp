// The query operations of PhysicsWorld: checking the inputs and turning cast hits into results.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/QueryCasts.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// Checks a cast's inputs; gives the unit direction and the finite length to cast over.
bool prepareCast(detail::PhysicsWorldImpl& world, const char* query, const Vector3& origin, const Vector3& direction,
                 float maxDistance, float radius, Vector3& dir, float& length) {
    // maxDistance is tested only for NaN because kUnlimitedDistance is infinity and has to pass.
    // The radius must be a finite number, as it is added to the exit distance below.
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance) || !std::isfinite(radius)) {
        Log::error("physics: {} from ({}, {}, {}) along ({}, {}, {}) over {} (radius {}) is not finite; no hit", query,
                   origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance, radius);
        return false;
    }
    // These cases end the query without a log line. A maxDistance of exactly 0 still goes on.
    dir = direction.normalized();
    if (dir == Vector3::zero() || maxDistance < 0 || world.colliders.empty()) return false;
    // Registration only queues work, so colliders added or changed since the last flush must be
    // built before the cast, or it would miss them.
    world.flush();
    // Nothing lies beyond the world's bounds, so an unlimited cast stops there.
    const float exit = detail::worldExitDistance(world, origin, dir, radius + 1.0f);
    // A negative exit distance means there is nothing to cast through. Otherwise the shorter
    // length wins: 50 asked with an exit at 12 casts 12, and infinity also becomes 12.
    if (exit < 0) return false;
    length = std::min(maxDistance, exit);
    return true;
}

// Overwrites all six fields, so a RayHit reused from an earlier query keeps nothing stale. The
// owning body is looked up now, not when the caller reads the hit.
void fill(const detail::CastHit& c, RayHit& out) {
    out.point = c.hit.point;
    out.normal = c.hit.normal;
    out.distance = c.hit.t;
    out.collider = c.entry->collider;
    out.rigidBody = c.entry->collider->owningBody();
    out.triangleIndex = c.triangle;
}

}  // namespace

// The handle is resolved once and the result tested, so a hit kept after its collider is destroyed
// gives nullptr.
GameObject* RayHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RayHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

// On a miss `hit` is left as the caller passed it, so read it only when the result is true.
bool PhysicsWorld::castRay(const Vector3& origin, const Vector3& direction, float maxDistance, Triggers triggers,
                           RayHit& hit, LayerMask layers) {
    Vector3 dir;
    float length = 0;
    if (!prepareCast(*impl_, "ray cast", origin, direction, maxDistance, 0, dir, length)) return false;
    // In nearest mode the answer is read from best(); the vector is there because the collector
    // takes one in both modes.
    std::vector<detail::CastHit> unused;
    detail::CastCollector nearest(false, length, unused);
    detail::castWorld(*impl_, origin, dir, length, 0, {layers, triggers}, nearest);
    if (!nearest.found()) return false;
    fill(nearest.best(), hit);
    return true;
}

int PhysicsWorld::castRayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             Triggers triggers, std::vector<RayHit>& hits, LayerMask layers) {
    // Cleared before the checks, so a refused or empty cast leaves no hits from an earlier call.
    hits.clear();
    Vector3 dir;
    float length = 0;
    if (!prepareCast(*impl_, "ray cast", origin, direction, maxDistance, 0, dir, length)) return 0;
    // The scratch list belongs to the world and keeps its capacity between calls, which saves an
    // allocation per query. Two of these calls on one world must therefore not overlap.
    std::vector<detail::CastHit>& found = impl_->castScratch;
    found.clear();
    detail::CastCollector every(true, length, found);
    detail::castWorld(*impl_, origin, dir, length, 0, {layers, triggers}, every);
    // std::sort does not keep equal elements in order, so the sequence number settles ties. Hits
    // at 4 (sequence 7), 2 (sequence 9) and 4 (sequence 3) come out as sequences 9, 3, 7.
    std::sort(found.begin(), found.end(), [](const detail::CastHit& a, const detail::CastHit& b) {
        return a.hit.t != b.hit.t ? a.hit.t < b.hit.t : a.entry->sequence < b.entry->sequence;
    });
    for (const detail::CastHit& c : found) fill(c, hits.emplace_back());
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::castSphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              Triggers triggers, RayHit& hit, LayerMask layers) {
    Vector3 dir;
    float length = 0;
    // A negative radius becomes 0, which makes this a ray. Non-finite values skip the clamp
    // because it would turn minus infinity into 0 and hide it from prepareCast.
    radius = std::isfinite(radius) ? std::max(radius, 0.0f) : radius;
    if (!prepareCast(*impl_, "sphere cast", origin, direction, maxDistance, radius, dir, length)) return false;
    std::vector<detail::CastHit> unused;
    detail::CastCollector nearest(false, length, unused);
    detail::castWorld(*impl_, origin, dir, length, radius, {layers, triggers}, nearest);
    if (!nearest.found()) return false;
    fill(nearest.best(), hit);
    return true;
}

int PhysicsWorld::collidersInSphere(const Vector3& center, float radius, Triggers triggers,
                                    std::vector<Collider*>& out, LayerMask layers) {
    out.clear();
    if (!center.isFinite() || !std::isfinite(radius)) {
        Log::error("physics: sphere overlap at ({}, {}, {}) with radius {} is not finite; nothing found", center.x,
                   center.y, center.z, radius);
        return 0;
    }
    // This query has no direction or length, so it does its own checks and flush instead of going
    // through prepareCast.
    if (impl_->colliders.empty()) return 0;
    impl_->flush();
    std::vector<detail::ColliderEntry*>& found = impl_->overlapScratch;
    found.clear();
    detail::overlapWorld(*impl_, center, std::max(radius, 0.0f), {layers, triggers}, found);
    // Sorting does two jobs: it gives registration order, and it puts repeats side by side, which
    // std::unique needs. Sequences 5, 2, 5 become 2, 5, 5 and then 2, 5.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->sequence < b->sequence; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // These are plain pointers, not handles as in RayHit, so they must not be used after their
    // collider is destroyed.
    for (detail::ColliderEntry* e : found) out.push_back(e->collider);
    return static_cast<int>(out.size());
}

}  // namespace sl
