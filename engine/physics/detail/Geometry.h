#pragma once
// Exact ray, swept-sphere and overlap tests against the primitive shapes, in the shape's own frame
// (box centred on the origin, sphere at the origin, capsule segment given by its two end points).
//
// Conventions shared by every test:
// - `dir` is a unit vector and `maxT` the longest distance along it that counts;
// - a cast that starts inside the shape (or, for a sphere cast, already touching it) reports no
//   hit: queries report surfaces met on the way, not shapes already around the origin;
// - triangles are one-sided: only casts against their front (normal = cross(b - a, c - a)) hit.
#include "engine/math/Math.h"

namespace sl::detail::geom {

struct LocalHit {
    float t = 0;     // distance along the cast
    Vector3 point;   // point on the shape's surface
    Vector3 normal;  // unit surface normal there
};

bool rayBox(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& halfExtents, LocalHit& out);
bool raySphere(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& center, float radius,
               LocalHit& out);
bool rayCapsule(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b,
                float radius, LocalHit& out);
bool rayTriangle(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& a, const Vector3& b,
                 const Vector3& c, LocalHit& out);

// A sphere of `radius` whose centre moves from `origin` along `dir`; t is how far the centre moved.
bool sweepSphereBox(const Vector3& origin, float radius, const Vector3& dir, float maxT, const Vector3& halfExtents,
                    LocalHit& out);
bool sweepSphereSphere(const Vector3& origin, float radius, const Vector3& dir, float maxT, const Vector3& center,
                       float sphereRadius, LocalHit& out);
bool sweepSphereCapsule(const Vector3& origin, float radius, const Vector3& dir, float maxT, const Vector3& a,
                        const Vector3& b, float capsuleRadius, LocalHit& out);
bool sweepSphereTriangle(const Vector3& origin, float radius, const Vector3& dir, float maxT, const Vector3& a,
                         const Vector3& b, const Vector3& c, LocalHit& out);

bool sphereOverlapsBox(const Vector3& center, float radius, const Vector3& halfExtents);
bool sphereOverlapsCapsule(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                           float capsuleRadius);
bool sphereOverlapsTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                            const Vector3& c);

Vector3 closestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
Vector3 closestPointOnBox(const Vector3& p, const Vector3& halfExtents);

}  // namespace sl::detail::geom
