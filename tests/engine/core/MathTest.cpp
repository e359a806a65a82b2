/*
 * Pins down the conventions of the math library: axis directions, order of rotations, angle
 * ranges, rounding and clamping. Rotations are judged mainly by where they send a known vector or
 * by the Euler angles read back, since two quaternions of opposite sign stand for the same
 * rotation. Comparisons go through expectNear or a gtest float check, with a wider tolerance where
 * angles in degrees are recovered. The tests share no state and can run in any order.
 */
#include "engine/math/Math.h"

#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace sl;

using sl::testing::expectNear;

// The combined rows tell the order apart. With 90 pitch and 90 yaw, pitching first sends forward
// down and yaw leaves it there; yawing first would end at right. In the last row, pitch 30 gives
// (0, -0.5, 0.866), and yaw 90 moves the z part to x, giving (0.866, -0.5, 0).
TEST(Math, EulerRotationsFollowYUpZForwardLeftHanded) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right turns forward to right
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down is positive x
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // pitch applies before yaw
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // roll applies before yaw
        {{30, 90, 0}, Vector3::forward(), {std::cos(30 * kDeg2Rad), -std::sin(30 * kDeg2Rad), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(Quaternion::euler(c.euler) * c.in, c.out);
    }
}

TEST(Math, EulerAnglesRoundTripAndWrapInto0To360) {
    // The inputs already lie in 0 to 360 and keep pitch away from 90 and 270. There yaw and roll
    // turn about the same axis, and the original angles couldn't be recovered.
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 0}, {45, 135, 60}, {80, 0, 10}};
    for (const auto& e : cases) {
        Vector3 back = Quaternion::euler(e).eulerAngles();
        SCOPED_TRACE(::testing::Message() << back.x << "," << back.y << "," << back.z);
        expectNear(back, e, 1e-2f);
    }
    // A negative yaw comes back as its positive equal: -90 + 360 = 270.
    expectNear(Quaternion::euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST(Math, LookRotationFacesForwardAndKeepsUp) {
    Quaternion q = Quaternion::lookRotation({1, 0, 0});
    expectNear(q * Vector3::forward(), {1, 0, 0});
    expectNear(q * Vector3::up(), {0, 1, 0});
    expectNear(q.eulerAngles(), {0, 90, 0}, 1e-2f);
    Quaternion down = Quaternion::lookRotation({0, -1, 0});  // parallel to up: still a rotation
    expectNear(down * Vector3::forward(), {0, -1, 0});
    // A zero direction gives nothing to face, so the result is the identity and not a quaternion
    // of NaNs.
    EXPECT_EQ(Quaternion::lookRotation({0, 0, 0}), Quaternion::identity());
    Vector3 diag = Vector3{1, 1, 1}.normalized();
    expectNear(Quaternion::lookRotation(diag, Vector3::up()) * Vector3::forward(), diag);
}

TEST(Math, AnglesCrossAndSignedAngle) {
    // The two products fix the handedness; swapping the operands would flip the sign.
    expectNear(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    expectNear(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_NEAR(Vector3::angle(Vector3::forward(), Vector3::right()), 90, 1e-3);
    // The angle to a zero vector is defined as 0. A division by its length would give NaN, which
    // fails this check.
    EXPECT_NEAR(Vector3::angle(Vector3::forward(), {0, 0, 0}), 0, 1e-6);
    // The sign depends on the axis: seen about up, a turn to the right counts as positive.
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-3);
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-3);
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 50, 0)), 40, 1e-2);
}

TEST(Math, InterpolationOfRotations) {
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    expectNear(Quaternion::slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0}, 1e-2f);
    // Halfway between two rotations, the normalized straight blend and the spherical one agree by
    // symmetry, so both can expect 45. At other fractions they would differ slightly.
    expectNear(Quaternion::lerp(a, b, 0.5f).eulerAngles(), {0, 45, 0}, 1e-2f);
    expectNear(Quaternion::slerp(a, b, 2.0f).eulerAngles(), {0, 90, 0}, 1e-2f);  // clamped
    // The last argument is a step in degrees, not a fraction: 30 of the 90 are covered. The 200
    // below exceeds the distance, so it stops at the target.
    expectNear(Quaternion::rotateTowards(a, b, 30).eulerAngles(), {0, 30, 0}, 1e-2f);
    expectNear(Quaternion::rotateTowards(a, b, 200).eulerAngles(), {0, 90, 0}, 1e-2f);
    // The shorter way: from 350 to 10 passes through 0.
    expectNear(Quaternion::lerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f).eulerAngles(),
               {0, 0, 0}, 1e-2f);
}

TEST(Math, ScalarHelpers) {
    struct Round { float in; int out; };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Rounding
    // halves away from zero would give 3 and -3.
    for (auto c : {Round{2.5f, 2}, Round{3.5f, 4}, Round{-2.5f, -2}, Round{2.4f, 2}, Round{2.6f, 3}, Round{0.5f, 0}})
        EXPECT_EQ(mathf::roundToInt(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(mathf::clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(mathf::clamp(-3.0f, -1.0f, 1.0f), -1.0f);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // The plain sum would pass the largest int, which is undefined behaviour for signed numbers,
    // so the helper has to clamp without relying on it.
    EXPECT_EQ(mathf::addSaturated(kMax - 10, 500), kMax) << "coins stop at the top";
    EXPECT_EQ(mathf::addSaturated(kMin + 10, -500), kMin);
    EXPECT_EQ(mathf::addSaturated(1200, -200), 1000);
    // The signed shorter way from the first angle to the second: 350 to 10 crosses zero for +20,
    // not -340.
    EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::deltaAngle(10, 350), -20);
    // 270 - 360 = -90, and -190 + 360 = 170.
    EXPECT_FLOAT_EQ(mathf::wrapAngle180(270), -90);
    EXPECT_FLOAT_EQ(mathf::wrapAngle180(-190), 170);
    // The result takes the range of the length, not the sign of the input: std::fmod would return
    // -1 here.
    EXPECT_FLOAT_EQ(mathf::repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10, 20, 15), 0.5f);
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
    float v = 0, x = 0, vel = 0;
    float maxSeen = 0;
    for (int i = 0; i < 300; ++i) {
        // vel is read and updated by the call, so the same variable must be passed each frame. The
        // highest value is tracked because the final one alone would hide an overshoot on the way.
        x = mathf::smoothDamp(x, 10, vel, 0.3f, 1.0f / 60.0f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(maxSeen, 10.0f);
    (void)v;
    // After one smooth time it has covered most, not all, of the way.
    x = 0, vel = 0;
    // 18 frames of 1/60 s make 0.3 s, exactly one smooth time. The velocity was reset along with
    // the position, or the second run would start already moving.
    for (int i = 0; i < 18; ++i) x = mathf::smoothDamp(x, 10, vel, 0.3f, 1.0f / 60.0f);
    EXPECT_GT(x, 5);
    EXPECT_LT(x, 9.9f);
    Vector3 p, pv;
    // 300 frames are 5 s, or 25 smooth times of 0.2 s, long enough for the three components to
    // settle.
    for (int i = 0; i < 300; ++i) p = Vector3::smoothDamp(p, {1, 2, 3}, pv, 0.2f, 1.0f / 60.0f);
    expectNear(p, {1, 2, 3}, 1e-3f);
}
