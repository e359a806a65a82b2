// The exact shape tests behind the queries, for the cases the fixture world does not reach:
// capsules (sides, end caps, every axis), triangle edges and corners, starts inside a shape.
#include "engine/physics/detail/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sl;
using namespace sl::detail::geom;

namespace {

constexpr float kGeometryTol = 1e-5f;

void expectHit(bool found, const LocalHit& h, float t, const Vector3& point, const Vector3& normal, const char* what) {
    ASSERT_TRUE(found) << what;
    EXPECT_NEAR(h.t, t, kGeometryTol) << what;
    EXPECT_NEAR(h.point.x, point.x, kGeometryTol) << what;
    EXPECT_NEAR(h.point.y, point.y, kGeometryTol) << what;
    EXPECT_NEAR(h.point.z, point.z, kGeometryTol) << what;
    EXPECT_NEAR(h.normal.x, normal.x, kGeometryTol) << what;
    EXPECT_NEAR(h.normal.y, normal.y, kGeometryTol) << what;
    EXPECT_NEAR(h.normal.z, normal.z, kGeometryTol) << what;
}

}  // namespace

TEST(ShapeTests, RayAgainstCapsuleSidesAndEndCaps) {
    // Capsule along Y: segment from (0, -1, 0) to (0, 1, 0), radius 0.5.
    const Vector3 a{0, -1, 0}, b{0, 1, 0};
    LocalHit h;
    expectHit(rayCapsule({-5, 0.5f, 0}, {1, 0, 0}, 10, a, b, 0.5f, h), h, 4.5f, {-0.5f, 0.5f, 0}, {-1, 0, 0}, "side");
    expectHit(rayCapsule({0, 5, 0}, {0, -1, 0}, 10, a, b, 0.5f, h), h, 3.5f, {0, 1.5f, 0}, {0, 1, 0}, "top cap");
    expectHit(rayCapsule({0.3f, -5, 0}, {0, 1, 0}, 10, a, b, 0.5f, h), h, 5 - 1.4f, {0.3f, -1.4f, 0}, {0.6f, -0.8f, 0},
              "bottom cap off the axis");
    EXPECT_FALSE(rayCapsule({-5, 0.5f, 0}, {1, 0, 0}, 4.4f, a, b, 0.5f, h)) << "too short";
    EXPECT_FALSE(rayCapsule({-5, 0.5f, 0.6f}, {1, 0, 0}, 10, a, b, 0.5f, h)) << "passes beside";
    EXPECT_FALSE(rayCapsule({0, 0, 0.2f}, {1, 0, 0}, 10, a, b, 0.5f, h)) << "starts inside";
    // Along X, as a ragdoll's arm bone: segment (-1, 0, 0) .. (1, 0, 0).
    expectHit(rayCapsule({0, 5, 0}, {0, -1, 0}, 10, {-1, 0, 0}, {1, 0, 0}, 0.25f, h), h, 4.75f, {0, 0.25f, 0},
              {0, 1, 0}, "side of a lying capsule");
}

TEST(ShapeTests, SphereSweepsMeetTrianglesOnTheirFaceEdgesAndCorners) {
    // A triangle in the plane y = 0, facing up.
    const Vector3 a{0, 0, 0}, b{0, 0, 2}, c{2, 0, 0};
    LocalHit h;
    expectHit(sweepSphereTriangle({0.5f, 3, 0.5f}, 0.5f, {0, -1, 0}, 10, a, b, c, h), h, 2.5f, {0.5f, 0, 0.5f},
              {0, 1, 0}, "face");
    // Centre falling past the edge x = 0 at x = -0.3: touches the edge where the height is 0.4.
    expectHit(sweepSphereTriangle({-0.3f, 3, 1}, 0.5f, {0, -1, 0}, 10, a, b, c, h), h, 2.6f, {0, 0, 1},
              {-0.6f, 0.8f, 0}, "edge");
    // Centre falling beside the corner a, 0.3 out on both x and z: touches it at height sqrt(0.07).
    const float y = std::sqrt(0.07f);
    expectHit(sweepSphereTriangle({-0.3f, 3, -0.3f}, 0.5f, {0, -1, 0}, 10, a, b, c, h), h, 3 - y, a,
              {-0.6f, y / 0.5f, -0.6f}, "corner");
    EXPECT_FALSE(sweepSphereTriangle({0.5f, -3, 0.5f}, 0.5f, {0, 1, 0}, 10, a, b, c, h)) << "from behind";
    EXPECT_FALSE(sweepSphereTriangle({0.5f, 0.2f, 0.5f}, 0.5f, {0, -1, 0}, 10, a, b, c, h)) << "already touching";
    EXPECT_FALSE(sweepSphereTriangle({-0.6f, 3, 1}, 0.5f, {0, -1, 0}, 10, a, b, c, h)) << "passes beside";
}

TEST(ShapeTests, BoxRaysAndSweepsFromEveryFace) {
    const Vector3 half{1, 2, 3};
    struct Case {
        Vector3 origin, dir;
        float t;
        Vector3 normal;
    };
    const Case faces[] = {{{-5, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}}, {{5, 0, 0}, {-1, 0, 0}, 4, {1, 0, 0}},
                          {{0, -5, 0}, {0, 1, 0}, 3, {0, -1, 0}}, {{0, 5, 0}, {0, -1, 0}, 3, {0, 1, 0}},
                          {{0, 0, -5}, {0, 0, 1}, 2, {0, 0, -1}}, {{0, 0, 5}, {0, 0, -1}, 2, {0, 0, 1}}};
    for (const Case& c : faces) {
        LocalHit h;
        expectHit(rayBox(c.origin, c.dir, 10, half, h), h, c.t, c.origin + c.dir * c.t, c.normal, "ray");
        expectHit(sweepSphereBox(c.origin, 0.5f, c.dir, 10, half, h), h, c.t - 0.5f, c.origin + c.dir * c.t, c.normal,
                  "sweep");
    }
    LocalHit h;
    EXPECT_FALSE(rayBox({0, 0, 0}, {1, 0, 0}, 10, half, h)) << "starts inside";
    // A sphere moving along x, 0.3 above the top face and 0.3 beyond the +z face: it first meets
    // the corner (-1, 2, 3), when its centre is sqrt(0.07) short of x = -1.
    const float gap = std::sqrt(0.07f);
    expectHit(sweepSphereBox({-5, 2.3f, 3.3f}, 0.5f, {1, 0, 0}, 10, half, h), h, 4 - gap, {-1, 2, 3},
              {-gap / 0.5f, 0.6f, 0.6f}, "corner");
}

TEST(ShapeTests, ClosestPointOnTriangleInEachRegion) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{0, 0, 2};
    struct Case {
        Vector3 p, expected;
    };
    const Case cases[] = {{{0.5f, 1, 0.5f}, {0.5f, 0, 0.5f}}, {{-1, 0, -1}, a},        {{3, 0, -1}, b},
                          {{-1, 0, 3}, c},                    {{1, 0, -1}, {1, 0, 0}}, {{-1, 0, 1}, {0, 0, 1}},
                          {{2, 0, 2}, {1, 0, 1}}};
    for (const Case& k : cases) {
        Vector3 q = closestPointOnTriangle(k.p, a, b, c);
        EXPECT_NEAR(q.x, k.expected.x, kGeometryTol);
        EXPECT_NEAR(q.y, k.expected.y, kGeometryTol);
        EXPECT_NEAR(q.z, k.expected.z, kGeometryTol);
    }
}
