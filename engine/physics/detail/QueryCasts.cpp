/*
 * Answers casts and sphere overlaps in two stages: a broadphase visitor receives candidates by
 * their bounds, then exact geometry tests decide. The level mesh is tested triangle by triangle in
 * world space, while other colliders are tested in their own frame and the hit is turned back to
 * world space. Cast hits go to a collector whose limit is passed into each further test, so in
 * nearest-only mode the search shortens as hits come in. Overlaps append straight to the output
 * list.
 */
#include "engine/physics/detail/QueryCasts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <cmath>

namespace sl::detail {

bool QueryFilter::passes(const ColliderEntry& e) const {
    const Collider& c = *e.collider;
    if (triggers == Triggers::Skip && c.isTrigger()) return false;
    if (!(Layers::bit(c.gameObject().layer()) & layers)) return false;
    return c.isActiveAndEnabled();
}

CastCollector::CastCollector(bool keepAll, float maxT, std::vector<CastHit>& storage)
    : keepAll_(keepAll), maxT_(maxT), all_(storage) {}

// Candidates arrive in no distance order. With distances 5, 3, 4 in nearest mode, 5 is stored, 3
// replaces it and 4 exceeds the limit. In keep-all mode the limit stays at the full length and
// each entry holds one hit, replaced only by a strictly nearer one.
void CastCollector::offer(ColliderEntry* entry, const geom::LocalHit& hit, int triangle) {
    if (hit.t > limit()) return;
    if (!keepAll_) {
        best_ = {entry, hit, triangle};
        found_ = true;
        return;
    }
    found_ = true;
    for (CastHit& h : all_) {
        if (h.entry != entry) continue;
        if (hit.t < h.hit.t) h = {entry, hit, triangle};
        return;
    }
    all_.push_back({entry, hit, triangle});
}

namespace {

struct Cast {
    Vector3 origin, dir;
    float radius;
};

// A zero radius selects the ray test; the third corner is named v because c is the cast.
bool castTriangle(const Cast& c, float maxT, const Vector3& a, const Vector3& b, const Vector3& v, geom::LocalHit& h) {
    return c.radius > 0 ? geom::sweepSphereTriangle(c.origin, c.radius, c.dir, maxT, a, b, v, h)
                        : geom::rayTriangle(c.origin, c.dir, maxT, a, b, v, h);
}

// Triangles of a mesh collider, in its own frame: keeps the nearest.
struct MeshTriangles : btTriangleCallback {
    Cast cast;
    float maxT;
    bool found = false;
    int triangle = -1;
    geom::LocalHit best;
    void processTriangle(btVector3* tri, int, int triangleIndex) override {
        geom::LocalHit h;
        // Passing the best distance so far as the maximum makes the geometry test itself reject
        // farther triangles, so a success can overwrite the stored hit without a comparison.
        if (castTriangle(cast, found ? best.t : maxT, fromBt(tri[0]), fromBt(tri[1]), fromBt(tri[2]), h)) {
            best = h;
            found = true;
            triangle = triangleIndex;
        }
    }
};

// Triangles of the level mesh (world frame): each names its part.
struct LevelTriangles : btTriangleCallback {
    const LevelMesh* level;
    const QueryFilter* filter;
    CastCollector* collector;
    Cast cast;
    void processTriangle(btVector3* tri, int, int triangleIndex) override {
        ColliderEntry* part = level->partOfTriangle(triangleIndex);
        // The mesh mixes many colliders, so the filter runs per triangle. A null part is one
        // removed since the last rebuild.
        if (!part || !filter->passes(*part)) return;
        geom::LocalHit h;
        if (castTriangle(cast, collector->limit(), fromBt(tri[0]), fromBt(tri[1]), fromBt(tri[2]), h))
            collector->offer(part, h, -1);
    }
};

// One collider, in its own frame.
bool castEntry(const ColliderEntry& e, const Cast& world, float maxT, geom::LocalHit& out, int& triangle) {
    // The change of frame only rotates and shifts, so distances along the ray stay valid in both.
    // For an unrotated box at x = 10 with half extent 1, a ray from x = 4 along +x starts locally
    // at -6 and hits at t = 5, local x = -1, world x = 9.
    const Quaternion inv = e.rotation.inverse();
    Cast c{inv * (world.origin - e.position), inv * world.dir, world.radius};
    const ShapeDesc& d = e.desc;
    bool hit = false;
    switch (d.kind) {
        case Collider::Kind::Box:
            hit = c.radius > 0 ? geom::sweepSphereBox(c.origin, c.radius, c.dir, maxT, d.halfExtents, out)
                               : geom::rayBox(c.origin, c.dir, maxT, d.halfExtents, out);
            break;
        case Collider::Kind::Sphere:
            hit = c.radius > 0 ? geom::sweepSphereSphere(c.origin, c.radius, c.dir, maxT, {}, d.radius, out)
                               : geom::raySphere(c.origin, c.dir, maxT, {}, d.radius, out);
            break;
        case Collider::Kind::Capsule:
        case Collider::Kind::Character: {
            Vector3 a = axisVector(d.axis) * -d.halfSegment, b = axisVector(d.axis) * d.halfSegment;
            hit = c.radius > 0 ? geom::sweepSphereCapsule(c.origin, c.radius, c.dir, maxT, a, b, d.radius, out)
                               : geom::rayCapsule(c.origin, c.dir, maxT, a, b, d.radius, out);
            break;
        }
        case Collider::Kind::Mesh: {
            auto* mesh = static_cast<btBvhTriangleMeshShape*>(e.shape.get());
            MeshTriangles tris;
            tris.cast = c;
            tris.maxT = maxT;
            // Bullet takes a segment rather than a direction and length, hence the need for a
            // finite maximum.
            btVector3 from = toBt(c.origin), to = toBt(c.origin + c.dir * maxT);
            if (c.radius > 0) {
                btVector3 r(c.radius, c.radius, c.radius);
                // The tree is walked with a box around the sphere, which can admit triangles the
                // sphere misses; the callback's exact sweep sorts them out.
                mesh->performConvexcast(&tris, from, to, -r, r);
            } else {
                mesh->performRaycast(&tris, from, to);
            }
            hit = tris.found;
            out = tris.best;
            triangle = tris.triangle;
            break;
        }
    }
    if (!hit) return false;
    // A point needs rotation and position, a normal only the rotation.
    out.point = e.position + e.rotation * out.point;
    out.normal = e.rotation * out.normal;
    return true;
}

struct RayVisitor : btBroadphaseRayCallback {
    PhysicsWorldImpl* world;
    const QueryFilter* filter;
    CastCollector* collector;
    Cast cast;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kUserLevelMesh) {
            LevelTriangles tris;
            tris.level = &world->level;
            tris.filter = filter;
            tris.collector = collector;
            tris.cast = cast;
            // The segment ends at the collector's current limit, so a nearer hit already found
            // spares part of the tree.
            btVector3 from = toBt(cast.origin), to = toBt(cast.origin + cast.dir * collector->limit());
            if (cast.radius > 0) {
                btVector3 r(cast.radius, cast.radius, cast.radius);
                world->level.shape()->performConvexcast(&tris, from, to, -r, r);
            } else {
                world->level.shape()->performRaycast(&tris, from, to);
            }
            return true;
        }
        ColliderEntry* e = world->resolve(object, -1);
        // A merged box is met through the level mesh, not through its own object.
        if (!e || e->merged || !e->shape || !filter->passes(*e)) return true;
        geom::LocalHit h;
        int triangle = -1;
        if (castEntry(*e, cast, collector->limit(), h, triangle)) collector->offer(e, h, triangle);
        return true;
    }
};

bool overlapsEntry(const ColliderEntry& e, const Vector3& worldCenter, float radius) {
    const Vector3 c = e.rotation.inverse() * (worldCenter - e.position);
    const ShapeDesc& d = e.desc;
    switch (d.kind) {
        case Collider::Kind::Box:
            return geom::sphereOverlapsBox(c, radius, d.halfExtents);
        case Collider::Kind::Sphere:
            // Comparing squares avoids a root, and touching counts: radii 1 and 2 at distance 3
            // give 9 <= 9.
            return c.sqrMagnitude() <= (radius + d.radius) * (radius + d.radius);
        case Collider::Kind::Capsule:
        case Collider::Kind::Character:
            return geom::sphereOverlapsCapsule(c, radius, axisVector(d.axis) * -d.halfSegment,
                                               axisVector(d.axis) * d.halfSegment, d.radius);
        case Collider::Kind::Mesh: {
            struct Any : btTriangleCallback {
                Vector3 c;
                float r;
                bool found = false;
                void processTriangle(btVector3* t, int, int) override {
                    // The tree walk goes on after a hit, but the flag spares the remaining exact
                    // tests.
                    if (!found) found = geom::sphereOverlapsTriangle(c, r, fromBt(t[0]), fromBt(t[1]), fromBt(t[2]));
                }
            } any;
            any.c = c;
            any.r = radius;
            btVector3 r(radius, radius, radius);
            static_cast<btBvhTriangleMeshShape*>(e.shape.get())->processAllTriangles(&any, toBt(c) - r, toBt(c) + r);
            return any.found;
        }
    }
    return false;
}

struct OverlapVisitor : btBroadphaseAabbCallback {
    PhysicsWorldImpl* world;
    const QueryFilter* filter;
    Vector3 center;
    float radius;
    std::vector<ColliderEntry*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kUserLevelMesh) {
            struct Parts : btTriangleCallback {
                OverlapVisitor* v;
                void processTriangle(btVector3* t, int, int triangleIndex) override {
                    ColliderEntry* part = v->world->level.partOfTriangle(triangleIndex);
                    if (!part || !v->filter->passes(*part)) return;
                    // This drops only back-to-back repeats. Triangles come in tree order, so parts
                    // P, Q, P still give three entries, and callers must expect duplicates.
                    if (!v->out->empty() && v->out->back() == part) return;
                    if (geom::sphereOverlapsTriangle(v->center, v->radius, fromBt(t[0]), fromBt(t[1]), fromBt(t[2])))
                        v->out->push_back(part);
                }
            } parts;
            parts.v = this;
            btVector3 r(radius, radius, radius);
            world->level.shape()->processAllTriangles(&parts, toBt(center) - r, toBt(center) + r);
            return true;
        }
        ColliderEntry* e = world->resolve(object, -1);
        if (e && !e->merged && e->shape && filter->passes(*e) && overlapsEntry(*e, center, radius)) out->push_back(e);
        return true;
    }
};

}  // namespace

void castWorld(PhysicsWorldImpl& world, const Vector3& origin, const Vector3& dir, float maxT, float radius,
               const QueryFilter& filter, CastCollector& collector) {
    RayVisitor visitor;
    visitor.world = &world;
    visitor.filter = &filter;
    visitor.collector = &collector;
    visitor.cast = {origin, dir, radius};
    for (int i = 0; i < 3; ++i) {
        // The broadphase's box test multiplies by these inverses and uses the signs to pick the
        // near side of each axis. A zero component gets a huge value instead of a division by
        // zero; a component of -0.5 gives -2 and sign 1.
        visitor.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        visitor.m_signs[i] = visitor.m_rayDirectionInverse[i] < 0.0f;
    }
    // This stays at the full length during the walk, so candidates beyond the nearest hit still
    // arrive and are rejected by the collector's limit.
    visitor.m_lambda_max = maxT;
    btVector3 r(radius, radius, radius);
    world.broadphase.rayTest(toBt(origin), toBt(origin + dir * maxT), visitor, -r, r);
}

void overlapWorld(PhysicsWorldImpl& world, const Vector3& center, float radius, const QueryFilter& filter,
                  std::vector<ColliderEntry*>& out) {
    OverlapVisitor visitor;
    visitor.world = &world;
    visitor.filter = &filter;
    visitor.center = center;
    visitor.radius = radius;
    visitor.out = &out;
    btVector3 r(radius, radius, radius);
    world.broadphase.aabbTest(toBt(center) - r, toBt(center) + r, visitor);
}

// Each axis narrows the interval of distances inside the grown bounds. With bounds -10 to 10,
// margin 1, and a ray from the centre along +x, the x axis gives -11 to 11 and the result is 11.
// Starting at x = 20 instead gives -31 to -9, which ends before the entry distance of 0, so the
// result is -1.
float worldExitDistance(PhysicsWorldImpl& world, const Vector3& o, const Vector3& d, float margin) {
    btVector3 lo, hi;
    world.broadphase.getBroadphaseAabb(lo, hi);
    float tEnter = 0, tExit = INFINITY;
    for (int i = 0; i < 3; ++i) {
        float a = lo[i] - margin, b = hi[i] + margin;
        // A ray parallel to this pair of planes never crosses them, so only its start position
        // matters and the division is avoided.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < a || o[i] > b) return -1;
            continue;
        }
        float t1 = (a - o[i]) / d[i], t2 = (b - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return -1;
    }
    return tExit;
}

}  // namespace sl::detail
