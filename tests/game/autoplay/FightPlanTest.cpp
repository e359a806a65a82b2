// The bot's fighting decisions from what it sees: where it turns, when it fires, reloads, switches
// and spends a health box; walking round cover, to a health box, and to the fight.
#include "game/autoplay/FightPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace sl {
namespace {

// A soldier and view facing north (yaw 0), full health, a loaded gun, the radar on (45 m to its rim).
FightView calmView() {
    FightView v;
    v.health = 100;
    v.maxHealth = 100;
    v.rounds = 12;
    v.magazines = 3;
    v.radarShowing = true;
    v.radarRadius = 90;
    v.radarRange = 45;
    v.viewHeight = 1.3f;  // level with the enemies' chests
    return v;
}

TEST(FightPlan, AnglesWrapToTheShortWayRound) {
    struct Case { float a, b, expected; };
    for (const Case c : {Case{10, 350, 20}, Case{350, 10, -20}, Case{-170, 170, 20}, Case{90, 90, 0}, Case{540, 0, 180}})
        EXPECT_NEAR(std::abs(angleDifference(c.a, c.b)), std::abs(c.expected), 1e-3) << c.a << " " << c.b;
    EXPECT_GT(angleDifference(10, 350), 0);
}

TEST(FightPlan, FiresAtAnEnemyStraightAheadInRangeAndClosesOnOneFarAway) {
    FightPlan plan;
    FightView v = calmView();
    v.enemies = {{0, 40}};  // 20 m ahead
    FightMove m = plan.decide(v);
    EXPECT_TRUE(m.pad.fire);
    EXPECT_TRUE(m.pad.aim);
    EXPECT_EQ(m.pad.move.y, 0) << "in range: it holds its ground";

    FightPlan far;
    v.radarRange = 90;
    v.enemies = {{0, 88}};  // 88 m ahead: beyond firing range
    m = far.decide(v);
    EXPECT_FALSE(m.pad.fire);
    EXPECT_GT(m.pad.move.y, 0);
}

TEST(FightPlan, TurnsTheViewTowardsTheNearestEnemyAndHoldsFireUntilOnIt) {
    FightPlan plan;
    FightView v = calmView();
    v.enemies = {{60, 0}, {-10, -60}};  // 30 m to the right; 30.4 m behind and to the left
    FightMove m = plan.decide(v);
    EXPECT_GT(m.lookPixels.x, 0) << "the nearer one is to the right";
    EXPECT_FALSE(m.pad.fire);
    // The soldier has turned right: the view follows the soldier's facing plus the dot's bearing.
    v.soldierYaw = 90;
    v.viewYaw = 90;
    v.enemies = {{0, 60}};
    m = plan.decide(v);
    EXPECT_TRUE(m.pad.fire);
}

TEST(FightPlan, ReloadsAnEmptyGunSwitchesWhenNoMagazineIsLeftAndHealsWhenLow) {
    FightPlan plan;
    FightView v = calmView();
    v.rounds = 0;
    FightMove m = plan.decide(v);
    EXPECT_TRUE(m.pad.reload);
    EXPECT_FALSE(m.pad.switchGun);
    v.time = 0.1f;
    EXPECT_FALSE(plan.decide(v).pad.reload) << "one press, not a held button";

    FightPlan dry;
    v.magazines = 0;
    m = dry.decide(v);
    EXPECT_TRUE(m.pad.switchGun);

    FightPlan hurt;
    v = calmView();
    v.health = 30;
    v.healthBoxUsable = true;
    EXPECT_TRUE(hurt.decide(v).useHealthBox);
    v.healthBoxUsable = false;
    FightPlan none;
    EXPECT_FALSE(none.decide(v).useHealthBox) << "no box to use";
}

TEST(FightPlan, LearnsWhichWayAndHowFarADragTurnsTheView) {
    // The view turns the other way than the bot first thinks, at 0.1 degrees a pixel.
    FightPlan plan;
    FightView v = calmView();
    v.enemies = {{60, 0}};  // to the right
    float yaw = 0;
    FightMove m = plan.decide(v);
    for (int frame = 0; frame < 120; ++frame) {
        yaw -= 0.1f * m.lookPixels.x;
        v.viewYaw = yaw;
        v.time += 1.0f / 60;
        m = plan.decide(v);
    }
    EXPECT_NEAR(angleDifference(yaw, 90), 0, 4) << "the view ends on the enemy";
    EXPECT_TRUE(m.pad.fire);
}

TEST(FightPlan, LeavesAFallenEnemyAloneUntilItHasGone) {
    FightPlan plan;
    FightView v = calmView();
    v.enemies = {{0, 40}, {20, 60}};  // 20 m ahead; 31.6 m ahead and to the right
    EXPECT_TRUE(plan.decide(v).pad.fire);
    v.kills = 1;  // the one ahead falls; its dot stays a while
    v.time = 0.5f;
    FightMove m = plan.decide(v);
    EXPECT_FALSE(m.pad.fire) << "not at the fallen one";
    EXPECT_GT(m.lookPixels.x, 0) << "the view turns to the living one";
    v.time = 10;  // long gone from the field: a dot there now is a new enemy
    v.enemies = {{0, 40}};
    EXPECT_TRUE(plan.decide(v).pad.fire);
}

// Sixty frames a second of the same view, the plan deciding each; the last move. With `walks`, the
// soldier (and the view with it) goes where the stick points at 1.5 m/s (the view faces north).
FightMove decideFor(FightPlan& plan, FightView& v, float seconds, bool walks = false) {
    FightMove m;
    for (float end = v.time + seconds; v.time < end; v.time += 1.0f / 60) {
        m = plan.decide(v);
        if (walks) v.viewAt = v.soldierAt = v.soldierAt + m.pad.move * (1.5f / 60);
    }
    return m;
}

TEST(FightPlan, ShootsOnlyAtASoldierInSightAndWalksRoundOneBehindCover) {
    FightPlan plan;
    bool inSight = false;
    plan.seenHeight = [&](Vector2) { return inSight ? 1.3f : -1.0f; };
    FightView v = calmView();
    v.enemies = {{0, 40}};  // 20 m ahead, behind a wall
    FightMove m = plan.decide(v);
    EXPECT_FALSE(m.pad.fire);
    EXPECT_EQ(std::string_view(m.intent), "flank");
    EXPECT_NE(m.pad.move.x, 0) << "sideways, round the cover";
    const float firstSide = m.pad.move.x;
    EXPECT_EQ(decideFor(plan, v, 5, true).pad.move.x, firstSide);
    EXPECT_EQ(decideFor(plan, v, 2, true).pad.move.x, -firstSide) << "one way round a while, then the other";
    inSight = true;
    m = plan.decide(v);
    EXPECT_EQ(std::string_view(m.intent), "fight");
    EXPECT_TRUE(m.pad.fire);
    // Ducked out of sight a moment: still aimed at, not shot at.
    inSight = false;
    v.time += 0.1f;
    m = plan.decide(v);
    EXPECT_EQ(std::string_view(m.intent), "fight");
    EXPECT_FALSE(m.pad.fire);
}

TEST(FightPlan, LooksUpAtASoldierOnARoofBeforeItShoots) {
    FightPlan plan;
    plan.seenHeight = [](Vector2) { return 3.9f; };  // up on a roof, 2.6 m above the soldier's ground
    FightView v = calmView();
    v.enemies = {{0, 40}};  // 20 m ahead
    FightMove m = plan.decide(v);
    EXPECT_LT(m.lookPixels.y, 0) << "the view turns up";
    EXPECT_FALSE(m.pad.fire) << "the sight is on the wall below it";
    v.viewPitch = -std::atan2(3.9f - 1.3f, 20.0f) * 57.29578f;
    v.time = 0.1f;
    EXPECT_TRUE(plan.decide(v).pad.fire);
}

TEST(FightPlan, WalksToANearHealthBoxWhenHurtUnlessUnderFire) {
    FightView v = calmView();
    v.health = 60;
    v.healthBoxes = {{0, 20}};  // 10 m ahead
    FightPlan plan;
    FightMove m = plan.decide(v);
    EXPECT_EQ(std::string_view(m.intent), "health box");
    EXPECT_GT(m.pad.move.y, 0);

    FightPlan healthy;
    v.health = 100;
    EXPECT_NE(std::string_view(healthy.decide(v).intent), "health box");

    FightPlan shotAt;
    v.health = 70;
    shotAt.decide(v);
    v.health = 60;  // hit just now
    v.time = 0.5f;
    EXPECT_NE(std::string_view(shotAt.decide(v).intent), "health box");

    // Badly hurt, the box a step away: it goes for it though an enemy is in reach.
    FightPlan low;
    v = calmView();
    v.health = 30;
    v.enemies = {{0, 40}};
    v.healthBoxes = {{4, 4}};  // 2.8 m ahead and to the right
    EXPECT_EQ(std::string_view(low.decide(v).intent), "health box");
    v.healthBoxes = {{0, 30}};  // 15 m: too far under fire
    FightPlan lowFar;
    EXPECT_EQ(std::string_view(lowFar.decide(v).intent), "fight");
}

TEST(FightPlan, GivesUpAHealthBoxItCannotReach) {
    FightPlan plan;
    FightView v = calmView();
    v.health = 60;
    v.healthBoxes = {{0, 20}};  // 10 m ahead, and the soldier gets no nearer
    EXPECT_EQ(std::string_view(decideFor(plan, v, 5).intent), "health box");
    EXPECT_NE(std::string_view(decideFor(plan, v, 10).intent), "health box");
}

TEST(FightPlan, ExploresTowardsTheMiddleWhenTheRadarIsEmptyAndStepsAsideWhenStuck) {
    FightPlan plan;
    FightView v = calmView();
    v.soldierAt = v.viewAt = {0, -40};  // 40 m south of the middle, facing it
    FightMove m = plan.decide(v);
    EXPECT_EQ(std::string_view(m.intent), "explore");
    EXPECT_GT(m.pad.move.y, 0);
    EXPECT_EQ(m.lookPixels.x, 0);
    // Facing away: it turns round first.
    FightPlan turned;
    v.viewYaw = v.soldierYaw = 180;
    m = turned.decide(v);
    EXPECT_NE(m.lookPixels.x, 0);
    EXPECT_EQ(m.pad.move.y, 0);
    // Pushing on and not moving (a wall): it steps back and aside.
    v.viewYaw = v.soldierYaw = 0;
    m = decideFor(turned, v, 2);
    EXPECT_LT(m.pad.move.y, 0);
    EXPECT_NE(m.pad.move.x, 0);
    // Near the middle: nothing to walk to.
    FightPlan there;
    v.soldierAt = v.viewAt = {2, 2};
    EXPECT_EQ(there.decide(v).pad.move.magnitude(), 0);
}

TEST(FightPlan, MovesOnWhenItsShotsDoNothing) {
    struct Case {
        const char* what;
        int roundsPerFrame;  // spent each frame while the trigger is held
    };
    for (const Case c : {Case{"rounds spent with no kill", 1}, Case{"trigger held with no shot", 0}}) {
        FightPlan plan;
        plan.seenHeight = [](Vector2) { return 1.3f; };
        FightView v = calmView();
        v.rounds = 30;
        v.enemies = {{0, 20}};  // 10 m ahead, in sight
        bool movedOn = false;
        for (int frame = 0; frame < 150 && !movedOn; ++frame, v.time += 1.0f / 60) {
            const FightMove m = plan.decide(v);
            if (m.pad.fire) v.rounds -= c.roundsPerFrame;
            movedOn = std::string_view(m.intent) == "flank";
        }
        EXPECT_TRUE(movedOn) << c.what;
        EXPECT_GT(v.rounds, 15) << c.what << ": it stops before the magazine is gone";
    }
}

TEST(FightPlan, NoRadarNoFire) {
    FightPlan plan;
    FightView v = calmView();
    v.radarShowing = false;
    v.enemies = {{0, 40}};
    const FightMove m = plan.decide(v);
    EXPECT_FALSE(m.pad.fire);
    EXPECT_EQ(m.lookPixels.x, 0);
}

}  // namespace
}  // namespace sl
