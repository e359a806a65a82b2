// Ball joints: a body hangs from the world or from another body at its anchor, within its swing
// limit; the joint waits while both bodies are kinematic and lets go when a body leaves.
#include "PhysicsFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::test::PhysicsFixture;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 1 m bar (a capsule along y, centre 0.5 m below its object's origin) at `top`.
RigidBody& bar(Engine& e, const char* name, const Vector3& top, bool kinematic = false, Transform* parent = nullptr) {
    // The position given is the bar's top end, because the collider's centre sits half a metre
    // below the object's origin. A joint anchored at Vector3::zero() therefore grips the bar by
    // its top.
    GameObject& o = e.createObject(name, parent);
    o.transform().setPosition(top);
    o.addComponent<CapsuleCollider>(0.05f, 1.0f, Vector3{0, -0.5f, 0});
    return o.addComponent<RigidBody>(2.0f, kinematic);
}

// Turns the body's own down axis into world space and measures it against world down, in degrees:
// 0 when hanging straight, and unchanged by a twist about the bar itself.
float swingFromDown(const Transform& t) { return Vector3::angle(t.rotation() * Vector3::down(), Vector3::down()); }

}  // namespace

TEST(JointTest, ABarHeldToTheWorldSwingsAboutItsAnchorWithoutComingLoose) {
    PhysicsFixture f;
    RigidBody& pendulum = bar(f.engine, "pendulum", {0, 4, 0});
    // With no connected body the anchor is tied to a fixed world point, here the bar's starting
    // origin (0, 4, 0), which the loop below measures against on each frame.
    BallJoint& joint = pendulum.gameObject().addComponent<BallJoint>(nullptr, Vector3::zero(), Vector3::down(), 60.0f, 10.0f);
    f.engine.step(kDt);
    EXPECT_TRUE(joint.holding());
    EXPECT_EQ(f.physics->jointCount(), 1);
    pendulum.applyForce({3, 0, 0}, ForceKind::VelocityChange);
    float widest = 0;
    for (int i = 0; i < 180; ++i) {
        f.engine.step(kDt);
        EXPECT_LT(Vector3::distance(joint.anchorOnBody(), Vector3{0, 4, 0}), 0.02f) << "frame " << i;
        widest = std::max(widest, swingFromDown(pendulum.transform()));
    }
    EXPECT_GT(widest, 20.0f) << "it swung";
    // The 4 degrees above the limit leave room for a small overshoot while the joint pulls the bar
    // back.
    EXPECT_LT(widest, 64.0f) << "within its 60 degree limit";
    EXPECT_GT(pendulum.transform().position().y, 3.0f) << "it did not fall";
}

TEST(JointTest, AChainOfBodiesHangsTogetherAndTheJointWaitsWhileBothAreKinematic) {
    PhysicsFixture f;
    RigidBody& upper = bar(f.engine, "upper", {0, 5, 0}, true);
    RigidBody& lower = bar(f.engine, "lower", {0, 4, 0}, true, &upper.transform());
    // The lower bar's origin at y 4 is also the bottom end of the upper bar (5 - 1), so both
    // anchors start at the same point.
    BallJoint& joint = lower.gameObject().addComponent<BallJoint>(&upper, Vector3::zero(), Vector3::down(), 90.0f, 30.0f);
    f.engine.runFrames(5);
    EXPECT_FALSE(joint.holding()) << "both follow their transforms";

    lower.setKinematic(false);  // the lower bar goes limp; the upper still holds it
    f.engine.step(kDt);
    EXPECT_TRUE(joint.holding());
    lower.applyForce({0, 0, 4}, ForceKind::VelocityChange);
    f.engine.runSeconds(1.5f);
    EXPECT_LT(Vector3::distance(joint.anchorOnBody(), joint.anchorOnConnected()), 0.02f);
    EXPECT_GT(lower.transform().position().y, 3.9f);

    upper.setKinematic(false);  // both limp: they fall to the floor together
    f.engine.runSeconds(3.0f);
    EXPECT_LT(upper.transform().position().y, 0.5f);
    EXPECT_LT(Vector3::distance(joint.anchorOnBody(), joint.anchorOnConnected()), 0.03f);

    upper.setKinematic(true);
    lower.setKinematic(true);
    f.engine.step(kDt);
    EXPECT_FALSE(joint.holding());
}

TEST(JointTest, ABodyThatLeavesTheWorldReleasesItsJointAndABadLimitIsRefused) {
    PhysicsFixture f;
    RigidBody& upper = bar(f.engine, "upper", {0, 5, 0}, true);
    // No parent here, unlike the chain test: switching off or destroying the upper object must not
    // take the lower one with it.
    RigidBody& lower = bar(f.engine, "lower", {0, 4, 0});
    BallJoint& joint = lower.gameObject().addComponent<BallJoint>(&upper, Vector3::zero(), Vector3::down(), 45.0f, 20.0f);
    f.engine.step(kDt);
    ASSERT_TRUE(joint.holding());

    upper.gameObject().setActive(false);
    f.engine.step(kDt);
    EXPECT_FALSE(joint.holding());
    f.engine.runSeconds(1.0f);
    EXPECT_LT(lower.transform().position().y, 2.0f) << "falling free";
    upper.gameObject().setActive(true);
    f.engine.step(kDt);
    EXPECT_TRUE(joint.holding()) << "held again when the body is back";

    f.engine.destroy(upper.gameObject());
    f.engine.runFrames(3);
    EXPECT_FALSE(joint.holding());

    Log::resetCounters();
    // A NaN rejects the whole call: the valid twist of 10 does not rescue it, and the swing limit
    // keeps its 45.
    joint.setLimits(NAN, 10);
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_FLOAT_EQ(joint.swingLimit(), 45.0f);
    // Finite values out of range are clamped rather than refused: 400 becomes 180 and -5 becomes
    // 0.
    joint.setLimits(400, -5);
    EXPECT_FLOAT_EQ(joint.swingLimit(), 180.0f);
    EXPECT_FLOAT_EQ(joint.twistLimit(), 0.0f);
}
