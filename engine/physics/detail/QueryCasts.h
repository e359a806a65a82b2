#pragma once
// Ray and sphere casts and sphere overlaps against the world's colliders: Bullet's broadphase finds
// the candidates, our exact tests (detail/Geometry.h) decide, so hit points and distances are exact.
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/Geometry.h"

#include <vector>

namespace sl::detail {

struct ColliderEntry;
struct PhysicsWorldImpl;

struct QueryFilter {
    LayerMask layers = Layers::kDefaultRayMask;
    Triggers triggers = Triggers::Skip;
    bool passes(const ColliderEntry& entry) const;
};

// A cast's hit in world space, before it becomes a RayHit.
struct CastHit {
    ColliderEntry* entry = nullptr;
    geom::LocalHit hit;
    int triangle = -1;
};

// Receives the hits of a cast: keeps either the nearest one or the nearest of each collider.
class CastCollector {
public:
    CastCollector(bool keepAll, float maxT, std::vector<CastHit>& storage);
    // The farthest distance still worth testing.
    float limit() const { return keepAll_ || !found_ ? maxT_ : best_.hit.t; }
    void offer(ColliderEntry* entry, const geom::LocalHit& hit, int triangle);
    bool found() const { return found_; }
    const CastHit& best() const { return best_; }

private:
    bool keepAll_;
    float maxT_;
    bool found_ = false;
    CastHit best_;
    std::vector<CastHit>& all_;
};

// Casts a ray (radius 0) or a sphere from `origin` along the unit `dir`; the collector decides what
// it keeps. `maxT` must be finite.
void castWorld(PhysicsWorldImpl& world, const Vector3& origin, const Vector3& dir, float maxT, float radius,
               const QueryFilter& filter, CastCollector& collector);
// Every entry overlapping the sphere, unsorted, possibly repeated (level-mesh parts).
void overlapWorld(PhysicsWorldImpl& world, const Vector3& center, float radius, const QueryFilter& filter,
                  std::vector<ColliderEntry*>& out);
// The distance along the ray at which it leaves the world's bounds grown by `margin`, or a negative
// value when it never enters them.
float worldExitDistance(PhysicsWorldImpl& world, const Vector3& origin, const Vector3& dir, float margin);

}  // namespace sl::detail
