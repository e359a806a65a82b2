/*
 * Builds frustums from a perspective and an orthographic matrix and checks which spheres and boxes
 * they report as visible, with cases on both sides of the planes.
 */
#include "engine/render/Matrix4.h"
#include "engine/render/detail/Frustum.h"

#include <gtest/gtest.h>

using namespace sl;

// Camera at the origin looking along +Z, 90 degrees wide and high, 1..50 deep.
TEST(Frustum, KeepsWhatTheViewCanSeeAndDropsTheRest) {
    const detail::Frustum f(Matrix4::perspective(90, 1, 1, 50));
    struct Case {
        const char* what;
        Vector3 center;
        float radius;
        bool visible;
    };
    // At 90 degrees the right edge is the plane x = z. At z = 10, a centre at x = 12 lies 2 /
    // sqrt(2), about 1.41, outside, more than its radius of 1; at x = 10.5 it is about 0.35, so
    // the sphere still touches.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -5}, 0.5f, false},
        {"behind but overlapping the near plane", {0, 0, 0.2f}, 1.0f, true},
        {"past the far plane", {0, 0, 60}, 1.0f, false},
        {"just outside the right edge", {12, 0, 10}, 1.0f, false},
        {"touching the right edge", {10.5f, 0, 10}, 1.0f, true},
        {"far above", {0, 30, 10}, 2.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersectsSphere(c.center, c.radius), c.visible) << c.what;

    Bounds inside;
    inside.add({-1, -1, 5});
    inside.add({1, 1, 6});
    EXPECT_TRUE(f.intersectsBox(inside));
    Bounds huge;  // contains the whole view: no corner inside, still visible
    huge.add({-100, -100, -100});
    huge.add({100, 100, 100});
    EXPECT_TRUE(f.intersectsBox(huge));
    Bounds left;
    left.add({-40, -1, 5});
    left.add({-30, 1, 6});
    EXPECT_FALSE(f.intersectsBox(left));
    EXPECT_FALSE(f.intersectsBox(Bounds{})) << "an empty box is never visible";
}

TEST(Frustum, WorksForTheSunsOrthographicView) {
    // The view starts at y = 50 and looks down 100 units, so it covers y from 50 to -50 and 10
    // units to each side.
    const Matrix4 vp = Matrix4::orthographic(-10, 10, -10, 10, 0, 100) *
                       Matrix4::view({0, 50, 0}, Quaternion::lookRotation(Vector3::down(), Vector3::forward()));
    const detail::Frustum f(vp);
    EXPECT_TRUE(f.intersectsSphere({5, 0, 5}, 0.5f));
    EXPECT_FALSE(f.intersectsSphere({15, 0, 0}, 0.5f));
    EXPECT_FALSE(f.intersectsSphere({0, 60, 0}, 0.5f)) << "above the sun's near plane";
}
