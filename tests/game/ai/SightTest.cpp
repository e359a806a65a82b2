// An enemy's sight: the view cone, the line of sight through walls, hearing a shot, the marker it
// hands the brain, and the piled-up delayed calls that forget the player.
#include "AiFixture.h"

#include "engine/anim/Animator.h"
#include "game/ai/AIAnimStates.h"
#include "game/ai/AIGUI.h"
#include "game/ai/AISight.h"
#include "game/ai/RagdollManager.h"
#include "tests/support/StateOf.h"

using namespace sl;
using sl::testing::AiTest;
using sl::testing::stateBool;
using sl::testing::stateNumber;
using sl::testing::stateText;
using sl::testing::stateVector;

namespace {

// The pointers stay null until setUpScene runs, so a test calls it before it touches the soldier
// or the player.
class SightTest : public AiTest {
protected:
    ZarnAI_Brain* brain = nullptr;
    AISight* sight = nullptr;
    GameObject* player = nullptr;

    // A soldier at (-5, 0, -10) facing +Z with only its sight at work (the brain stands still and
    // keeps its body's facing), and the player's model standing at `playerAt`.
    void setUpScene(const Vector3& playerAt) {
        buildYard(false);
        brain = &soldier({-5, 0, -10});
        brain->setEnabled(false);
        sight = brain->gameObject().getComponentInChildren<AISight>();
        ASSERT_NE(sight, nullptr);
        player = &createPlayerCharacter(engine, "Player", *palette, "soldier");
        player->transform().setPosition(playerAt);
        player->setActive(true);
        engine.step(kDt);
    }
    GameObject* marker() const { return sight->TrackerHelper.get(); }
    // Sets only the Fire flag on the player's animator; no gun or bullet is involved, and the flag
    // alone is what the soldier hears.
    void firing(bool on) { player->getComponentInChildren<Animator>()->setBool("Fire", on); }
};

}  // namespace

// The player is (2, 15) away on the ground, about 7.6 degrees off the soldier's facing, so the
// single step in setUpScene is enough for a sighting. The brain had no target yet, so it gets the
// marker as its target.
TEST_F(SightTest, APlayerInTheConeIsSeenAndTheMarkerBecomesWaypointAndTarget) {
    setUpScene({-3, 0, 5});
    EXPECT_TRUE(sight->playerInSight);
    EXPECT_TRUE(sight->Alerted);
    EXPECT_TRUE(sight->AllowShoot);
    ASSERT_NE(marker(), nullptr);
    EXPECT_EQ(marker()->transform().parent(), nullptr) << "the marker left the soldier";
    EXPECT_EQ(marker()->transform().position(), player->transform().position());
    EXPECT_EQ(brain->waypoint.get(), marker());
    EXPECT_EQ(brain->Target.get(), marker());
    EXPECT_EQ(sight->player.get(), player);
    EXPECT_EQ(Log::errorCount(), 0u);
}

// fieldOfView is the full angle of the cone and its edge is outside: at 2 * 56.3 = 112.6 degrees
// the player lies on the edge and is not seen, and 0.2 more moves the edge 0.1 degrees past it.
TEST_F(SightTest, APlayerAtExactlyHalfTheViewAngleIsNotSeenAndJustInsideItIs) {
    setUpScene({10, 0, 0});  // off to the right: about 56 degrees
    // Measured from the sight's own transform, so that the edge is met exactly; a rounded 56.3
    // could fall on either side of it.
    const Vector3 d = player->transform().position() - sight->transform().position();
    const float exact = Vector3::angle(d, Vector3::forward());
    ASSERT_NEAR(exact, 56.3f, 0.1f);
    sight->fieldOfView = 2 * exact;
    engine.runFrames(3);
    EXPECT_FALSE(sight->playerInSight);
    EXPECT_FALSE(sight->Alerted);
    sight->fieldOfView = 2 * exact + 0.2f;
    engine.runFrames(3);
    EXPECT_TRUE(sight->playerInSight);
    EXPECT_TRUE(sight->Alerted);
}

// The player is 10 m away at 180 degrees, and the Fire flag is all that changes between the two
// checks of Alerted. A heard shot counts as a full sighting: it sets playerInSight and hands over
// the marker too.
TEST_F(SightTest, APlayerFiringBehindTheSoldierIsHeard) {
    setUpScene({-5, 0, -20});  // right behind
    EXPECT_FALSE(sight->Alerted);
    firing(true);
    engine.step(kDt);
    EXPECT_TRUE(sight->Alerted);
    EXPECT_TRUE(sight->playerInSight);
    EXPECT_TRUE(sight->AllowShoot);
    EXPECT_EQ(brain->waypoint.get(), marker());
    EXPECT_EQ(brain->Target.get(), marker());
}

// Forgetting has two stages. The first LoseSight comes due 10 s after the player is hidden and
// takes the target and the permission to shoot; the alert and the waypoint last about 10 s longer.
// Two frames plus 9.9 s are still short of the first limit, and 0.2 s more are past it.
TEST_F(SightTest, AWallInTheConeHidesThePlayerThenTheTargetAndAtLastThePursuitAreForgotten) {
    setUpScene({-3, 0, 5});
    ASSERT_TRUE(sight->Alerted);
    player->transform().setPosition({5, 0, 5});  // in the cone, behind the wall
    engine.runFrames(2);
    EXPECT_FALSE(sight->playerInSight);
    EXPECT_TRUE(sight->isInvoking("LoseSight"));
    EXPECT_EQ(marker()->transform().position(), (Vector3{-3, 0, 5})) << "the marker stays where it saw the player";

    engine.runSeconds(9.9f);
    EXPECT_EQ(brain->Target.get(), marker()) << "still searching";
    engine.runSeconds(0.2f);
    EXPECT_EQ(brain->Target.get(), nullptr);
    EXPECT_FALSE(sight->AllowShoot);
    EXPECT_EQ(brain->waypoint.get(), marker()) << "it still walks on to the marker";
    EXPECT_TRUE(sight->Alerted);

    // The piled-up calls keep clearing the target: one the soldier gets from being hit goes again.
    brain->Target = player;
    // One step is enough: the calls were scheduled one per hidden frame, so they come due one per
    // frame as well.
    engine.step(kDt);
    EXPECT_EQ(brain->Target.get(), nullptr);

    engine.runSeconds(10.0f);
    EXPECT_FALSE(sight->Alerted);
    EXPECT_EQ(brain->waypoint.get(), nullptr);
    EXPECT_EQ(sight->player.get(), nullptr);
    // A LoseSight left over here would clear the target of a later sighting, so the whole pile has
    // to go with the alert.
    EXPECT_FALSE(sight->isInvoking("LosePlayer")) << "un-alerted, nothing is left pending";
    EXPECT_FALSE(sight->isInvoking("LoseSight"));
}

// The calls from the 5 hidden seconds would come due between 10 and 15 s. The last check falls
// about 13 s after the player was hidden, in the middle of them.
TEST_F(SightTest, ANewSightingCancelsTheCountdown) {
    setUpScene({-3, 0, 5});
    player->transform().setPosition({5, 0, 5});
    engine.runSeconds(5);
    player->transform().setPosition({-3, 0, 5});
    engine.runFrames(2);
    EXPECT_FALSE(sight->isInvoking("LoseSight"));
    engine.runSeconds(8);
    EXPECT_EQ(brain->Target.get(), marker());
}

// The player is still straight ahead, so the distance and not the angle ends the sighting. Unlike
// behind a wall, there is no 10 s countdown.
TEST_F(SightTest, LeavingTheSphereForgetsEverythingInThatStep) {
    setUpScene({-3, 0, 5});
    ASSERT_TRUE(sight->Alerted);
    player->transform().setPosition({-5, 0, 40});  // 50 m away: out of the 45 m sphere
    engine.runFrames(2);
    EXPECT_FALSE(sight->Alerted);
    EXPECT_FALSE(sight->AllowShoot);
    EXPECT_EQ(brain->waypoint.get(), nullptr);
    EXPECT_EQ(brain->Target.get(), nullptr);
    EXPECT_EQ(sight->player.get(), nullptr);
}

// A target the brain already holds is kept, and only the waypoint becomes the marker.
TEST_F(SightTest, ASoldierThatWasShotKeepsThePlayerAsItsTargetWhenItSeesIt) {
    setUpScene({5, 0, 5});  // hidden
    brain->Target = player;  // what its Health does when it is hurt
    player->transform().setPosition({-3, 0, 5});
    engine.runFrames(2);
    EXPECT_TRUE(sight->playerInSight);
    EXPECT_EQ(brain->Target.get(), player);
    EXPECT_EQ(brain->waypoint.get(), marker());
}

TEST_F(SightTest, TheBrainsPermissionToFireFollowsTheSight) {
    setUpScene({-3, 0, 5});
    brain->setEnabled(true);
    engine.step(kDt);
    EXPECT_TRUE(brain->hasTarget);
    player->transform().setPosition({5, 0, 5});  // behind the wall
    // The sight must first notice that the player is hidden, or the next step could sight it
    // again. Calling LoseSight directly then saves the 10 s wait.
    engine.step(kDt);
    sight->LoseSight();
    engine.step(kDt);
    EXPECT_FALSE(brain->hasTarget);
}

TEST_F(SightTest, TheDumpShowsTheSoldiersSightBrainBodyAndBarUnderTheirOwnNames) {
    setUpScene({-3, 0, 5});
    brain->setEnabled(true);
    engine.runFrames(30);
    EXPECT_TRUE(stateBool(*sight, "Alerted"));
    EXPECT_TRUE(stateBool(*sight, "playerInSight"));
    EXPECT_EQ(stateText(*sight, "player"), "Player");
    EXPECT_EQ(stateVector(*sight, "personalLastSighting"), player->transform().position());
    EXPECT_EQ(stateNumber(*sight, "pendingLoseSight"), 0);

    // Chasing the marker: it aims, may fire, stops 10 m short and walks the short way there.
    EXPECT_EQ(stateText(*brain, "Target"), "TrackerHelper");
    EXPECT_EQ(stateText(*brain, "waypoint"), "TrackerHelper");
    EXPECT_TRUE(stateBool(*brain, "aimMode"));
    EXPECT_TRUE(stateBool(*brain, "hasTarget"));
    EXPECT_FLOAT_EQ(stateNumber(*brain, "stoppingDistance"), brain->DistanceToTarget);
    EXPECT_FLOAT_EQ(stateNumber(*brain, "agentSpeed"), brain->walkSpeed);
    EXPECT_EQ(stateVector(*brain, "MoveTarget"), marker()->transform().position());
    EXPECT_FLOAT_EQ(stateNumber(*brain, "Angle"), brain->Angle);
    EXPECT_FLOAT_EQ(stateNumber(*brain, "AngleY"), brain->AngleY);
    EXPECT_FLOAT_EQ(stateNumber(*brain, "Turn"), brain->Turn);

    // The body's animator as the bridge left it.
    const Component& bridge = *brain->Player->getComponent<AIAnimStates>();
    const Animator& a = *brain->anim;
    EXPECT_FLOAT_EQ(stateNumber(bridge, "Turn"), a.getFloat("Turn"));
    // The names cross over here: the bridge's Angle carries the brain's Turn, not the brain's
    // Angle.
    EXPECT_FLOAT_EQ(stateNumber(bridge, "Angle"), brain->Turn);
    EXPECT_TRUE(stateBool(bridge, "Aim"));
    EXPECT_EQ(stateBool(bridge, "Fire"), brain->fireMode);

    const AIGUI& bar = *brain->getComponent<AIGUI>();
    EXPECT_FALSE(stateBool(bar, "HeadGUI"));
    EXPECT_FLOAT_EQ(stateNumber(bar, "healthbarMax"), brain->health->health);
    const RagdollManager& ragdoll = *brain->getComponent<RagdollManager>();
    EXPECT_FALSE(stateBool(ragdoll, "limp"));
    EXPECT_GT(stateNumber(ragdoll, "BoneRig"), 1);

    // Out of sight one forgetting call is scheduled every frame.
    player->transform().setPosition({5, 0, 5});
    engine.runFrames(4);
    EXPECT_FALSE(stateBool(*sight, "playerInSight"));
    // Four frames can schedule four calls; asking for three leaves room for a first frame that
    // still sees the player.
    EXPECT_GE(stateNumber(*sight, "pendingLoseSight"), 3);
}
