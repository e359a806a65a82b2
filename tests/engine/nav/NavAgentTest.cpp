/*
 * Runs navigation agents over a baked mesh and checks their movement: the way round a wall,
 * stopping distance, turning, stop and resume, warps, refused values and the path budget shared by
 * a crowd. Walk sets up the usual start, after which a test gives a destination and steps the
 * engine. Time is simulated in fixed steps, so the frame counts stand for seconds whatever the
 * speed of the machine.
 */
#include "NavFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sl;
using sl::test::insideWall;
using sl::test::NavFixture;

namespace {

// One simulated frame; 60 of them make a second, so 60 * 15 frames are 15 seconds.
constexpr float kFrame = 1.0f / 60;

// One agent on a baked mesh. The bake comes before the agent is created, and the single step lets
// the agent find its place on the mesh before a test gives it orders.
struct Walk : NavFixture {
    NavAgent* soldier = nullptr;
    explicit Walk(const Vector3& start) {
        navigation->bake(engine);
        soldier = &agent(start);
        engine.step(kFrame);
    }
    Vector3 at() const { return soldier->transform().position(); }
};

}  // namespace

TEST(NavAgents, WalksRoundTheWallAndStopsAtItsStoppingDistance) {
    Walk w({-5, 0, 0});
    ASSERT_TRUE(w.soldier->onMesh());
    w.soldier->setStoppingDistance(1.5f);
    ASSERT_TRUE(w.soldier->setDestination({5, 0, 0}));
    float fastest = 0;
    bool crossed = false;
    for (int i = 0; i < 60 * 15; ++i) {
        w.engine.step(kFrame);
        fastest = std::max(fastest, w.soldier->velocity().magnitude());
        // Checked in every frame, because the final position alone would not reveal a short cut
        // through the wall.
        EXPECT_FALSE(insideWall(w.at())) << "frame " << i;
        crossed = crossed || w.at().x > 0;
    }
    EXPECT_TRUE(crossed);
    const Vector3 goal{5, 0, 0};
    EXPECT_NEAR(Vector3::distance(w.at(), goal), 1.5f, 0.15f) << "stands its stopping distance short";
    EXPECT_NEAR(w.soldier->remainingPathDistance(), 1.5f, 0.15f);
    EXPECT_LT(w.soldier->velocity().magnitude(), 0.01f);
    // The upper bound allows a little rounding; the lower one rules out an agent that merely crept
    // along and passed the first check.
    EXPECT_LE(fastest, w.soldier->speed() + 1e-3f);
    EXPECT_GT(fastest, w.soldier->speed() * 0.9f) << "reached its speed on the way";
}

TEST(NavAgents, RemainingDistanceFollowsThePathNotTheStraightLine) {
    Walk w({-5, 0, 0});
    ASSERT_TRUE(w.soldier->setDestination({5, 0, 0}));
    EXPECT_TRUE(w.soldier->waitingForPath());
    // The search runs during a step, so until then the distance is the plain 10 from x = -5 to x =
    // 5.
    EXPECT_NEAR(w.soldier->remainingPathDistance(), 10, 0.1f) << "straight line while the path is found";
    w.engine.step(kFrame);
    ASSERT_TRUE(w.soldier->hasPath());
    EXPECT_TRUE(w.soldier->pathReachesDestination());
    NavPath path;
    ASSERT_TRUE(w.navigation->findPath(w.at(), {5, 0, 0}, kAllAreas, path));
    EXPECT_NEAR(w.soldier->remainingPathDistance(), path.length(), 0.2f);
    // Well above the straight 10, which shows that the detour round the wall is counted.
    EXPECT_GT(w.soldier->remainingPathDistance(), 14.0f);
}

TEST(NavAgents, TurnsTowardsItsMotionAtItsAngularSpeed) {
    Walk w({-5, 0, 5});
    w.soldier->transform().setRotation(Quaternion::euler(0, 180, 0));  // facing -z
    w.soldier->setAngularSpeed(90);
    ASSERT_TRUE(w.soldier->setDestination({-5, 0, 12}));  // straight ahead along +z
    w.engine.runFrames(30, kFrame);                         // half a second: at most 45 degrees
    const float turned = Quaternion::angle(w.soldier->transform().rotation(), Quaternion::euler(0, 180, 0));
    EXPECT_NEAR(turned, 45, 2);
    // Three more seconds: the remaining 135 degrees take 1.5 of them at 90 degrees per second.
    w.engine.runFrames(180, kFrame);
    EXPECT_NEAR(w.soldier->transform().forward().z, 1, 0.02f) << "faces where it walked";
    NavAgent& still = w.agent({5, 0, 5});
    // The destination lies behind this agent, so it would have to turn if turning were still on.
    still.setTurnsToFace(false);
    still.transform().setRotation(Quaternion::euler(0, 30, 0));
    still.setDestination({5, 0, -5});
    w.engine.runFrames(60, kFrame);
    EXPECT_NEAR(Quaternion::angle(still.transform().rotation(), Quaternion::euler(0, 30, 0)), 0, 0.01f);
}

TEST(NavAgents, StopAndResumeWarpAndOutsideMoves) {
    Walk w({-5, 0, -10});
    ASSERT_TRUE(w.soldier->setDestination({-5, 0, 10}));
    w.engine.runFrames(60, kFrame);
    w.soldier->stop();
    // A second to come to rest; the position is sampled only afterwards, so that slowing down does
    // not count as drifting.
    w.engine.runFrames(60, kFrame);
    const Vector3 held = w.at();
    w.engine.runFrames(30, kFrame);
    EXPECT_NEAR(Vector3::distance(w.at(), held), 0, 1e-4f) << "stopped";
    EXPECT_TRUE(w.soldier->hasPath()) << "keeps its path";
    w.soldier->resume();
    // The whole way is 20 long, under 6 seconds at the default speed of 3.5, so 8 seconds leave
    // room for starting and slowing.
    w.engine.runFrames(60 * 8, kFrame);
    EXPECT_NEAR(w.at().z, 10, 0.1f) << "resumed to the end";

    ASSERT_TRUE(w.soldier->warp({8, 3, 8}));
    EXPECT_NEAR(w.at().x, 8, 0.01f);
    EXPECT_NEAR(w.at().y, 0, 1e-3f) << "on the ground, not in the air";
    EXPECT_EQ(w.soldier->velocity(), Vector3::zero());

    // A respawn moves the object: the agent carries on from there.
    w.soldier->setDestination({8, 0, -8});
    // Only the transform is moved. The destination set before has to survive, with a way found
    // from the new place.
    w.soldier->transform().setPosition({-8, 0, -8});
    w.engine.runFrames(60 * 8, kFrame);
    EXPECT_NEAR(Vector3::distance(w.at(), {8, 0, -8}), 0, 0.1f);
}

TEST(NavAgents, RefusesNonFiniteValuesAndWaitsOffTheMesh) {
    Walk w({-5, 0, 0});
    Log::resetCounters();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(w.soldier->setDestination({nan, 0, 0}));
    EXPECT_FALSE(w.soldier->warp({0, INFINITY, 0}));
    w.soldier->setSpeed(nan);
    w.soldier->setStoppingDistance(INFINITY);
    // One error for each of the four refused calls. The two setters must also leave the old
    // values, 3.5 and 0, in place.
    EXPECT_EQ(Log::errorCount(), 4u);
    EXPECT_FLOAT_EQ(w.soldier->speed(), 3.5f);
    EXPECT_FLOAT_EQ(w.soldier->stoppingDistance(), 0);
    w.engine.runFrames(10, kFrame);
    EXPECT_TRUE(w.at().isFinite());

    NavAgent& lost = w.agent({100, 0, 100});
    w.engine.runFrames(5, kFrame);
    EXPECT_FALSE(lost.onMesh());
    // Refusing the destination and accepting it without having a path are both allowed; only
    // success together with a path fails.
    EXPECT_FALSE(lost.setDestination({5, 0, 0}) && lost.hasPath());
    EXPECT_NEAR(lost.transform().position().x, 100, 1e-5f) << "left where it was";
}

TEST(NavAgents, ManyAgentsShareThePathBudgetAndAllArrive) {
    NavigationSettings s;
    s.pathRequestsPerFrame = 2;
    NavFixture f(s);
    f.navigation->bake(f.engine);
    std::vector<NavAgent*> crowd;
    // The agents line up at x = -8, with z running from -9 to 9 in steps of 2.
    for (int i = 0; i < 10; ++i) crowd.push_back(&f.agent({-8, 0, -9.0f + 2.0f * static_cast<float>(i)}));
    // Lets the agents settle on the mesh before they all ask for a path in the same frame.
    f.engine.step(kFrame);
    for (NavAgent* a : crowd) a->setDestination(a->transform().position() + Vector3{16, 0, 0});
    f.engine.step(kFrame);
    int pending = 0;
    // Each bool adds 0 or 1, so this counts the agents still waiting: 10 requests less the 2
    // served in one step.
    for (NavAgent* a : crowd) pending += a->waitingForPath();
    EXPECT_EQ(pending, 8) << "two searched per frame";
    // At two per frame, the other eight paths take four more frames, a tiny part of these 12
    // seconds.
    f.engine.runFrames(60 * 12, kFrame);
    for (NavAgent* a : crowd) EXPECT_LT(a->remainingPathDistance(), 0.1f);
}
