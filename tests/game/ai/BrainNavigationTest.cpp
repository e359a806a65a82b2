// The enemy brain on the navigation mesh: roaming, walking to a waypoint, chasing, speeds, the body's
// turning and angles, the crouch near cover, death and coming back from the pool.
#include "AiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"

#include <set>

using namespace sl;
using sl::testing::AiTest;

TEST_F(AiTest, WithAZeroWanderTimerARoamingSoldierPicksANewPointOnTheMeshEveryFrame) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    // With a timer of zero the wait is over on every frame, so each step must bring a new point.
    brain.wanderTimer = 0;
    brain.wanderRadius = 6;
    std::set<std::pair<float, float>> points;
    for (int i = 0; i < 20; ++i) {
        engine.step(kDt);
        EXPECT_EQ(brain.Agent->destination(), brain.MoveTarget);
        EXPECT_NEAR(brain.MoveTarget.y, 0.0f, 0.2f) << "on the ground";
        // The limit is twice the radius of 6 plus half a metre, measured on the ground plane.
        EXPECT_LT(Vector3::distance(flat(brain.MoveTarget), flat(brain.transform().position())), 12.5f);
        EXPECT_FLOAT_EQ(brain.Agent->stoppingDistance(), 0.0f);
        points.insert({brain.MoveTarget.x, brain.MoveTarget.z});
    }
    // The set drops duplicates, so a size of 20 means that no two frames chose the same point.
    EXPECT_EQ(points.size(), 20u);

    brain.wanderTimer = 1;  // now one point a second
    engine.step(kDt);
    // Taken just after a new choice, so the point must hold for 0.9 s and be gone by 1.1 s.
    const Vector3 held = brain.MoveTarget;
    engine.runSeconds(0.9f);
    EXPECT_EQ(brain.MoveTarget, held);
    engine.runSeconds(0.2f);
    EXPECT_NE(brain.MoveTarget, held);
}

TEST_F(AiTest, TheFirstFrameMeasuresTheJumpFromTheLastPlaceAsSpeedThenItSettles) {
    buildYard(false);
    // Built by hand because soldier() runs the first frame itself, and that frame is the one
    // measured here.
    GameObject& o = enemyTemplate(palette).instantiate(engine, Vector3{12, 0, -9}, Quaternion::identity());
    ZarnAI_Brain& brain = *o.getComponent<ZarnAI_Brain>();
    engine.step(kDt);
    // The distance is the root of 144 + 81, which is 15 m; over 1/60 s that makes 900 m/s.
    EXPECT_NEAR(brain.instantaneousSpeed, 15.0f / kDt, 1.0f) << "from the origin to (12, 0, -9) in one frame";
    engine.step(kDt);
    EXPECT_LT(brain.instantaneousSpeed, 1.0f);
}

TEST_F(AiTest, AStillSoldierThatDoesNotAimKeepsItsFacingAndHasNoTurnAngle) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    brain.wanderTimer = 100;
    brain.OffsetXAngle = 7;
    // A waypoint under its own feet gives it nowhere to walk, so its speed stays below the 1 m/s
    // checked further down.
    brain.waypoint = &marker("here", brain.transform().position());  // standing on it
    engine.step(kDt);  // past the first frame's speed spike, which turns the body once
    const Quaternion facing = Quaternion::euler(0, 40, 0);
    brain.Player->transform().setRotation(facing);
    engine.runFrames(30);
    EXPECT_LE(brain.instantaneousSpeed, 1.0f);
    EXPECT_LT(Quaternion::angle(brain.Player->transform().rotation(), facing), 0.01f);
    EXPECT_FLOAT_EQ(brain.angle, 0.0f);
    // The offset is taken off the angle even at rest: 0 - 7 = -7.
    EXPECT_FLOAT_EQ(brain.Turn, -7.0f);
}

TEST_F(AiTest, AimingTurnsTheBodyTowardTheTargetButNotAtATargetCloserThanOneMetre) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    brain.wanderTimer = 100;
    brain.Gun.reset();  // no fight here: only the turning
    brain.aimMode = true;
    // Only 0.6 m to the right, inside the 1 m within which the body does not turn.
    GameObject& close = marker("close", {10.6f, 0, 10});
    brain.Target = &close;
    const Quaternion facing = brain.Player->transform().rotation();
    engine.runFrames(30);
    EXPECT_LT(Quaternion::angle(brain.Player->transform().rotation(), facing), 0.01f);

    close.transform().setPosition({15, 0, 10});  // 5 m to the right
    engine.step(kDt);
    EXPECT_NEAR(brain.turn, 90.0f, 1.0f) << "to the right is positive";
    EXPECT_NEAR(brain.AngleY, 0.0f, 0.5f) << "level with the soldier";
    // The turn is gradual, so it gets 2 s before the body is expected to face the target.
    engine.runSeconds(2.0f);
    EXPECT_NEAR(Vector3::angle(brain.Player->transform().forward(), Vector3::right()), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(brain.turn, 0.0f) << "facing it: no angle left";
    brain.OffsetX = 5;
    engine.step(kDt);
    // As with the movement angle, the offset is subtracted: 0 - 5 = -5.
    EXPECT_FLOAT_EQ(brain.Angle, -5.0f);

    // The target is 5 m away and 5 m up, which gives 45 degrees.
    close.transform().setPosition({15, 5, 10});  // up at 45 degrees
    engine.step(kDt);
    EXPECT_NEAR(brain.TurnY, 45.0f, 0.5f);
    EXPECT_NEAR(brain.AngleY, 45.0f, 0.5f);
}

TEST_F(AiTest, ASoldierWalksRoundTheWallToItsWaypointAndStopsShortOfIt) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({-6, 0, 0});
    GameObject& goal = marker("goal", {6, 0, 0});
    brain.waypoint = &goal;
    // The gap to the nearer wall face, sampled only while the soldier is level with the wall. It
    // would turn negative inside it, and the large start value gives way to the first sample.
    float minWallGap = 100;
    ASSERT_TRUE(runUntil(
        [&] {
            const Vector3 p = brain.transform().position();
            if (std::fabs(p.z) < 6) minWallGap = std::min(minWallGap, std::fabs(p.x) - 0.5f);
            // Both halves are needed: a soldier that has not set off is slow as well, but it is
            // still on the far side of the wall.
            return p.x > 0 && brain.instantaneousSpeed < 0.05f;
        },
        20));
    EXPECT_GT(minWallGap, 0.2f) << "never through the wall";
    EXPECT_NEAR(Vector3::distance(brain.transform().position(), goal.transform().position()), 2.0f, 0.6f);
    EXPECT_NEAR(brain.transform().position().y, 0.0f, 0.2f);

    // Chasing: the waypoint is the target itself, and it stops 10 m short.
    GameObject& quarry = marker("quarry", {-20, 0, 20});
    // The same object as waypoint and target is what makes this a chase, with a stopping distance
    // of 10 m in place of 2 m.
    brain.waypoint = &quarry;
    brain.Target = &quarry;
    // Without a gun it cannot stop to fight on the way.
    brain.Gun.reset();
    ASSERT_TRUE(runUntil([&] { return brain.transform().position().x < -5 && brain.instantaneousSpeed < 0.05f; }, 30));
    EXPECT_NEAR(Vector3::distance(brain.transform().position(), quarry.transform().position()), 10.0f, 0.6f);
}

// The threshold is RunningRange times the shooting range of 40 m, so the 800 m below comes from a
// RunningRange of 20, and a value of 1 brings it down to 40 m.
TEST_F(AiTest, ItWalksWhileThePathLeftIsShorterThanRunningRangeTimesShootingRangeAndRunsBeyond) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({-25, 0, -25});
    GameObject& goal = marker("goal", {25, 0, 25});
    brain.waypoint = &goal;
    // A few frames let the path be found before the speed is judged by its length.
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(brain.Agent->speed(), 2.0f) << "70 m of path is far below 800";

    brain.RunningRange = 1;  // threshold 40 m
    engine.step(kDt);
    EXPECT_FLOAT_EQ(brain.Agent->speed(), 5.0f);
    ASSERT_TRUE(runUntil([&] { return brain.Agent->remainingPathDistance() < 39; }, 20));
    // The brain sets the speed in its own frame, so it needs one more to act on the shorter path.
    engine.step(kDt);
    EXPECT_FLOAT_EQ(brain.Agent->speed(), 2.0f);
}

TEST_F(AiTest, MovingSidewaysGivesATurnAngleOnTheMovingSideAndTheBodyTurnsToTheWay) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({10, 0, 10});
    brain.waypoint = &marker("east", {25, 0, 10});  // the body faces +Z: east is to its right
    // Waits for the first frames of walking, before the body has had time to turn, when the angle
    // is still large.
    ASSERT_TRUE(runUntil([&] { return brain.instantaneousSpeed > 1 && brain.angle != 0; }, 3));
    EXPECT_GT(brain.Turn, 45.0f);
    engine.runSeconds(2.0f);
    EXPECT_LT(std::fabs(brain.Turn), 10.0f) << "the body has turned the way it walks";
    EXPECT_NEAR(Vector3::angle(brain.Player->transform().forward(), Vector3::right()), 0.0f, 10.0f);
}

TEST_F(AiTest, TheCoverStanceFollowsTheCoverAreaAndAnUnknownAreaMasksBit31) {
    // The name is unknown, so the index is -1, and the shift keeps only its low five bits: -1 & 31
    // = 31.
    EXPECT_EQ(Navigation::areaMask(-1), 1u << 31);
    buildYard(false);
    EXPECT_EQ(navigation->areaIndex("cover"), -1);
    ZarnAI_Brain& brain = soldier({-1.5f, 0, 0});
    brain.wanderTimer = 100;
    // With canCover on, crouchMode is decided by the area around the soldier each frame, so the
    // true set below must be overwritten.
    brain.canCover = true;
    brain.crouchMode = true;
    engine.step(kDt);
    EXPECT_FALSE(brain.crouchMode) << "no polygon has bit 31";
    brain.canCover = false;
    brain.crouchMode = true;
    engine.step(kDt);
    EXPECT_TRUE(brain.crouchMode) << "left alone without canCover";
}

TEST_F(AiTest, NearACoverAreaASoldierThatMayTakeCoverCrouches) {
    buildYard(true);
    // This one stands inside the cover strip, which runs from x = -2 to -0.5; the other is 10 m
    // west of it.
    ZarnAI_Brain& near = soldier({-1.5f, 0, 0});
    ZarnAI_Brain& far = soldier({-12, 0, 0});
    for (ZarnAI_Brain* b : {&near, &far}) {
        b->wanderTimer = 100;
        b->canCover = true;
    }
    engine.step(kDt);
    EXPECT_TRUE(near.crouchMode);
    EXPECT_FALSE(far.crouchMode);
}

TEST_F(AiTest, ADeadSoldierStopsAndDropsItsCapsuleAndWalksAgainWhenItComesBackFromThePool) {
    buildYard(false);
    ZarnAI_Brain& brain = soldier({-20, 0, -20});
    GameObject& goal = marker("goal", {20, 0, 20});
    brain.waypoint = &goal;
    engine.runSeconds(0.5f);
    ASSERT_GT(brain.instantaneousSpeed, 1.0f);
    // Far more than its health, so this one hit is sure to kill.
    brain.health->Takedamage(1000);
    engine.runSeconds(0.5f);
    EXPECT_TRUE(brain.Agent->stopped());
    EXPECT_FALSE(brain.CC->enabled());
    // Taken half a second after death, so that any last movement is over before the stillness is
    // measured.
    const Vector3 lying = brain.transform().position();
    engine.runSeconds(0.5f);
    EXPECT_LT(Vector3::distance(brain.transform().position(), lying), 0.01f);

    // The pool takes it back and a wave spawns it again.
    brain.gameObject().setActive(false);
    // Health is restored while the object is off, so the soldier wakes up alive and not as a body.
    brain.health->health = 30;
    // With no target left from the hit, it has only its waypoint to go for.
    brain.Target.reset();
    brain.gameObject().setActive(true);
    engine.runSeconds(1.0f);
    EXPECT_TRUE(brain.health->alive);
    EXPECT_FALSE(brain.Agent->stopped());
    EXPECT_TRUE(brain.CC->enabled());
    EXPECT_GT(brain.instantaneousSpeed, 1.0f) << "walking on to its waypoint";
    // The fixture clears the log counters before each test, so this covers the whole run, death
    // and return included.
    EXPECT_EQ(Log::errorCount(), 0u);
}
