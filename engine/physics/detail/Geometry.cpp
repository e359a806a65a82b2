/*
 * Answers ray casts, moving-sphere sweeps and sphere overlap tests against boxes, spheres,
 * capsules and triangles, in closed form and without shared state. The sweeps reduce to rays: a
 * sphere moving past a shape is its centre moving as a ray past that shape grown by the sphere's
 * radius, after which the hit point is moved back onto the real surface. Closest-point helpers
 * serve both the overlap tests and the checks for a bad start. Directions must be unit length, so
 * that `t` is a distance. `out` is written only when a hit is found, and a query that starts
 * inside a solid reports no hit.
 */
#include "engine/physics/detail/Geometry.h"

#include <cmath>
#include <initializer_list>

namespace sl::detail::geom {
namespace {

// Serves both as a limit on direction components and as one on squared lengths, so in the segment
// test it means a length of 1e-4.
constexpr float kParallel = 1e-8f;

// A candidate distance that counts and beats the best so far.
bool better(float t, float maxT, const LocalHit& best, bool found) {
    // `best.t` means nothing until something was found, so `found` is tested before it. The strict
    // comparison lets the earlier candidate win a tie.
    return t >= 0 && t <= maxT && (!found || t < best.t);
}

}  // namespace

Vector3 closestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Avoids dividing by nearly zero; a segment this short counts as the point `a`.
    if (len2 < kParallel) return a;
    float t = mathf::clamp01(Vector3::dot(p - a, ab) / len2);
    return a + ab * t;
}

// The box is axis-aligned and centred on the origin, with half extents `h`. A point inside comes
// back unchanged, which gives distance zero in the callers.
Vector3 closestPointOnBox(const Vector3& p, const Vector3& h) {
    return {mathf::clamp(p.x, -h.x, h.x), mathf::clamp(p.y, -h.y, h.y), mathf::clamp(p.z, -h.z, h.z)};
}

// Region tests on the triangle's Voronoi regions (vertices, edges, face), in that order.
Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::dot(ab, ap), d2 = Vector3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::dot(ab, bp), d4 = Vector3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so this is the projection of p onto the edge. The
    // other two edge cases work the same way.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::dot(ab, cp), d6 = Vector3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face region is left here: va, vb and vc are unnormalised barycentric weights of a,
    // b and c.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Intersects the ray's intervals between the three pairs of faces: the latest entry and the
// earliest exit bound the part inside the box. With h = 1 on each axis, o = (-3, 0.5, 0) and d =
// (1, 0, 0), x gives 2 to 4, y and z are parallel and within bounds, so the hit is at t = 2 with
// normal (-1, 0, 0).
bool rayBox(const Vector3& o, const Vector3& d, float maxT, const Vector3& h, LocalHit& out) {
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;  // starts inside
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = o[i], di = d[i], hi = h[i];
        // A ray parallel to this pair of faces never crosses them: it either misses the box or is
        // not limited by this axis.
        if (std::fabs(di) < kParallel) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxT) return false;
    out.t = tEnter;
    out.point = o + d * tEnter;
    Vector3 n;
    // Moving in the positive direction enters through the negative face, so the normal opposes the
    // motion.
    float s = d[enterAxis] > 0 ? -1.0f : 1.0f;
    (enterAxis == 0 ? n.x : (enterAxis == 1 ? n.y : n.z)) = s;
    out.normal = n;
    // The entry face is exact; pin the coordinate on it against rounding.
    (enterAxis == 0 ? out.point.x : (enterAxis == 1 ? out.point.y : out.point.z)) = s * h[enterAxis];
    return true;
}

bool raySphere(const Vector3& o, const Vector3& d, float maxT, const Vector3& center, float r, LocalHit& out) {
    Vector3 m = o - center;
    float c = m.sqrMagnitude() - r * r;
    if (c <= 0) return false;  // starts inside or on it
    float b = Vector3::dot(m, d);
    if (b > 0) return false;  // pointing away
    // With unit `d` the quadratic is t² + 2bt + c = 0, and the smaller root is the entry. From 5
    // away towards a sphere of radius 1: b = -5, c = 24, disc = 1, t = 4.
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) return false;
    out.t = t;
    out.point = o + d * t;
    out.normal = (out.point - center).normalized();
    return true;
}

bool rayCapsule(const Vector3& o, const Vector3& d, float maxT, const Vector3& a, const Vector3& b, float r,
                LocalHit& out) {
    if ((o - closestPointOnSegment(o, a, b)).sqrMagnitude() <= r * r) return false;
    Vector3 ab = b - a;
    float len = ab.magnitude();
    // Too short to give an axis direction; treated as one sphere.
    if (len < 1e-6f) return raySphere(o, d, maxT, a, r, out);
    Vector3 u = ab / len;
    bool found = false;
    // The side of the cylinder.
    Vector3 m = o - a;
    Vector3 mPerp = m - u * Vector3::dot(m, u);
    Vector3 dPerp = d - u * Vector3::dot(d, u);
    float A = dPerp.sqrMagnitude();
    // Along the axis the ray cannot enter through the side, so only the end spheres can be hit.
    if (A > kParallel) {
        float B = Vector3::dot(mPerp, dPerp);
        float C = mPerp.sqrMagnitude() - r * r;
        float disc = B * B - A * C;
        if (disc >= 0) {
            float t = (-B - std::sqrt(disc)) / A;
            float along = Vector3::dot(m + d * t, u);
            if (t >= 0 && t <= maxT && along >= 0 && along <= len) {
                out.t = t;
                out.point = o + d * t;
                out.normal = (out.point - (a + u * along)).normalized();
                found = true;
            }
        }
    }
    // The end spheres.
    LocalHit cap;
    // An end sphere may also be met inside the cylinder, but then the ray entered the capsule
    // earlier, and keeping the smallest `t` discards that hit.
    for (const Vector3* end : {&a, &b}) {
        if (raySphere(o, d, maxT, *end, r, cap) && better(cap.t, maxT, out, found)) {
            out = cap;
            found = true;
        }
    }
    return found;
}

bool rayTriangle(const Vector3& o, const Vector3& d, float maxT, const Vector3& a, const Vector3& b, const Vector3& c,
                 LocalHit& out) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::cross(d, e2);
    float det = Vector3::dot(e1, p);  // = -dot(d, normal): positive when the ray meets the front
    // Drops back faces and grazing rays. u and v below stay scaled by det, so they are compared
    // with det instead of 1.
    if (det <= kParallel) return false;
    // A little slack on the edges, so that a ray along the shared diagonal of two triangles meets
    // one of them despite rounding.
    const float slack = det * 1e-6f;
    Vector3 s = o - a;
    float u = Vector3::dot(s, p);
    if (u < -slack || u > det + slack) return false;
    Vector3 q = Vector3::cross(s, e1);
    float v = Vector3::dot(d, q);
    if (v < -slack || u + v > det + slack) return false;
    float t = Vector3::dot(e2, q) / det;
    if (t < 0 || t > maxT) return false;
    out.t = t;
    out.point = o + d * t;
    out.normal = Vector3::cross(e1, e2).normalized();
    return true;
}

bool sweepSphereSphere(const Vector3& o, float radius, const Vector3& d, float maxT, const Vector3& center,
                       float sphereRadius, LocalHit& out) {
    if (!raySphere(o, d, maxT, center, sphereRadius + radius, out)) return false;
    // The ray hit is where the moving centre stops; the contact lies on the still sphere's
    // surface, along the same normal.
    out.point = center + out.normal * sphereRadius;
    return true;
}

bool sweepSphereCapsule(const Vector3& o, float radius, const Vector3& d, float maxT, const Vector3& a,
                        const Vector3& b, float capsuleRadius, LocalHit& out) {
    if (!rayCapsule(o, d, maxT, a, b, capsuleRadius + radius, out)) return false;
    Vector3 centre = o + d * out.t;
    Vector3 axisPoint = closestPointOnSegment(centre, a, b);
    out.normal = (centre - axisPoint).normalized();
    out.point = axisPoint + out.normal * capsuleRadius;
    return true;
}

bool sweepSphereBox(const Vector3& o, float radius, const Vector3& d, float maxT, const Vector3& h, LocalHit& out) {
    // The same inclusive test as `sphereOverlapsBox`: a sphere already touching gives no sweep
    // hit.
    if ((o - closestPointOnBox(o, h)).sqrMagnitude() <= radius * radius) return false;
    bool found = false;
    // Faces pushed out by the radius; a hit counts where it lies over the face itself.
    for (int axis = 0; axis < 3; ++axis) {
        float di = d[axis];
        if (std::fabs(di) < kParallel) continue;
        float side = di > 0 ? -1.0f : 1.0f;
        // Only the face turned against the motion can be entered. For o = -5, h = 1, radius 0.5
        // and d = 1, the centre stops at -1.5, so t = 3.5.
        float t = (side * (h[axis] + radius) - o[axis]) / di;
        if (!better(t, maxT, out, found)) continue;
        Vector3 c = o + d * t;
        int j = (axis + 1) % 3, k = (axis + 2) % 3;
        // Past the face's border the grown box is rounded, which the edge capsules below handle.
        if (std::fabs(c[j]) > h[j] || std::fabs(c[k]) > h[k]) continue;
        Vector3 n;
        (axis == 0 ? n.x : (axis == 1 ? n.y : n.z)) = side;
        out.t = t;
        out.normal = n;
        out.point = c - n * radius;
        found = true;
    }
    // Edges and corners, as capsules of the sweep radius around the twelve edges.
    LocalHit edge;
    for (int axis = 0; axis < 3; ++axis) {
        int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                float ea[3], eb[3];
                ea[axis] = -h[axis];
                eb[axis] = h[axis];
                ea[j] = eb[j] = static_cast<float>(sj) * h[j];
                ea[k] = eb[k] = static_cast<float>(sk) * h[k];
                Vector3 a{ea[0], ea[1], ea[2]}, b{eb[0], eb[1], eb[2]};
                // With capsule radius zero the contact point falls on the edge itself, and the
                // capsule's ends cover the corners.
                if (sweepSphereCapsule(o, radius, d, maxT, a, b, 0.0f, edge) && better(edge.t, maxT, out, found)) {
                    out = edge;
                    found = true;
                }
            }
        }
    }
    return found;
}

bool sweepSphereTriangle(const Vector3& o, float radius, const Vector3& d, float maxT, const Vector3& a,
                         const Vector3& b, const Vector3& c, LocalHit& out) {
    Vector3 n = Vector3::cross(b - a, c - a).normalized();
    float approach = Vector3::dot(n, d);
    if (approach >= -kParallel) return false;  // moving along or away from the front
    if ((o - closestPointOnTriangle(o, a, b, c)).sqrMagnitude() <= radius * radius) return false;
    bool found = false;
    // The face plane pushed out by the radius.
    float t = (radius - Vector3::dot(n, o - a)) / approach;
    if (better(t, maxT, out, found)) {
        Vector3 q = o + d * t - n * radius;
        // The touching point must lie on the inner side of all three edges, borders included.
        if (Vector3::dot(Vector3::cross(b - a, q - a), n) >= 0 && Vector3::dot(Vector3::cross(c - b, q - b), n) >= 0 &&
            Vector3::dot(Vector3::cross(a - c, q - c), n) >= 0) {
            out.t = t;
            out.point = q;
            out.normal = n;
            found = true;
        }
    }
    // Edges and corners.
    LocalHit edge;
    const Vector3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (sweepSphereCapsule(o, radius, d, maxT, *corners[i], *corners[(i + 1) % 3], 0.0f, edge) &&
            better(edge.t, maxT, out, found)) {
            out = edge;
            found = true;
        }
    }
    return found;
}

// Touching counts as overlap, here and in the two tests below; these are the same starts that the
// matching sweeps reject.
bool sphereOverlapsBox(const Vector3& center, float radius, const Vector3& h) {
    return (center - closestPointOnBox(center, h)).sqrMagnitude() <= radius * radius;
}

bool sphereOverlapsCapsule(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                           float capsuleRadius) {
    float r = radius + capsuleRadius;
    return (center - closestPointOnSegment(center, a, b)).sqrMagnitude() <= r * r;
}

bool sphereOverlapsTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                            const Vector3& c) {
    return (center - closestPointOnTriangle(center, a, b, c)).sqrMagnitude() <= radius * radius;
}

}  // namespace sl::detail::geom
