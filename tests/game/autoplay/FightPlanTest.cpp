// The bot's fighting decisions from what it sees: where it turns, when it fires, reloads, switches
// and spends a health box.
#include "game/autoplay/FightPlan.h"

#include <gtest/gtest.h>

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
