// The ground probe, slide surfaces, the capsule during parkour, and ladders.
#include "PlayerFixture.h"

#include "game/combat/Hitmark.h"
#include "game/player/LaddeTriggers.h"

using namespace sl;
using sl::testing::PlayerTest;

TEST_F(PlayerTest, ASlideSurfaceTurnsTheSoldierAndSetsSlide) {
    // Centred at -0.05 and 0.1 thick, the plate has its top at y 0, level with the floor. The tag
    // is what makes it a slide surface, not a slope.
    GameObject& ramp = box("Ramp", {0, -0.05f, 0}, {4, 0.1f, 4}, "Slide");
    // A quarter turn away from the player's own yaw of 0, so that turning with the surface can be
    // seen.
    ramp.transform().setRotation(Quaternion::euler(0, 90, 0));
    step(20);
    EXPECT_TRUE(part<ParkourDetecter>().Sliding);
    EXPECT_TRUE(animator().getBool("Slide"));
    EXPECT_GT(playerYaw(), 30.0f) << "turning toward the surface's facing";
}

TEST_F(PlayerTest, TheCapsuleFollowsTheClipsDuringParkourAndIsOffWhileColOffIsAboveZero) {
    Animator& a = animator();
    a.setEnabled(false);  // the test writes the clip curves
    CharacterController& c = *states().controller;
    a.setFloat("ParkourState", 1);
    a.setFloat("ColY", 0.5f);
    a.setFloat("ColH", 0.95f);
    // The sizes are still written while the capsule is off, which is why height and centre are
    // checked in that same frame.
    a.setFloat("ColOff", 1);
    step();
    EXPECT_FALSE(c.enabled());
    EXPECT_FLOAT_EQ(c.height(), 0.95f);
    EXPECT_FLOAT_EQ(c.center().y, 0.5f);
    EXPECT_FLOAT_EQ(c.center().z, 0.06f);
    a.setFloat("ColOff", 0);
    step();
    EXPECT_TRUE(c.enabled()) << "on again in the first frame ColOff is 0";
    // Out of parkour the clip values no longer count, though ColY and ColH still hold 0.5 and
    // 0.95. The capsule returns to its standing size, with its centre at half the height.
    a.setFloat("ParkourState", 0);
    step();
    EXPECT_FLOAT_EQ(c.height(), 1.76f);
    EXPECT_FLOAT_EQ(c.center().y, 0.88f);
}

namespace {

class LadderTest : public PlayerTest {
protected:
    GameObject* line = nullptr;
    LaddeTriggers* foot = nullptr;
    void SetUp() override {
        PlayerTest::SetUp();
        line = &engine.createObject("LadderPos");
        // Off the player's own spot and turned by 10 degrees, so that the snap onto the ladder
        // line shows in x, z and yaw.
        line->transform().setPositionAndRotation({0.4f, 0, 1.0f}, Quaternion::euler(0, 10, 0));
        // The box spans x -0.75 to 0.75, y 0 to 2 and z -0.25 to 1.25, so a player at the origin
        // already stands in it. The top volume spans y 4 to 6.
        foot = &volume("LadderFoot", {0, 1, 0.5f}, true);
        volume("LadderTop", {0, 5, 0.8f}, false);
        step();
    }
    // Makes a trigger box for one end of the ladder. The starter flag marks the foot, where a
    // climb begins; both ends share the same ladder line.
    LaddeTriggers& volume(const char* name, Vector3 at, bool starter) {
        GameObject& v = engine.createObject(name);
        v.transform().setPosition(at);
        v.addComponent<BoxCollider>(Vector3{1.5f, 2, 1.5f}).setTrigger(true);
        LaddeTriggers& t = v.addComponent<LaddeTriggers>();
        t.Starter = starter;
        t.LadderPos = line;
        return t;
    }
    // Steps until the climb ends, for at most 360 frames or 6 s, and returns false if he is still
    // on the ladder by then.
    bool runUntilTop(const LadderControl& ladder) {
        for (int i = 0; i < 6 * 60 && ladder.isClimbing; ++i) step();
        return !ladder.isClimbing;
    }
    // One frame with the key down and one with it up, so the next call is a new press.
    void interact() {
        key("e", true);
        step();
        key("e", false);
        step();
    }
};

}  // namespace

TEST_F(LadderTest, InteractAtTheFootClimbsOnTheLadderLineAndTheTopVolumeEndsIt) {
    LadderControl& ladder = part<LadderControl>();
    step(30);
    EXPECT_FALSE(ladder.isClimbing) << "standing at the foot without pressing does nothing";
    interact();
    ASSERT_TRUE(ladder.isClimbing);
    EXPECT_NEAR(player->transform().position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(player->transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(playerYaw(), 10.0f, 0.01f);
    // Read after the snap, so the rise measured is the climb alone.
    float y = player->transform().position().y;
    seconds(1);
    EXPECT_GT(player->transform().position().y, y + 0.5f) << "the climb clip carries him up";
    EXPECT_TRUE(animator().isInState(0, "LadderUp"));
    ASSERT_TRUE(runUntilTop(ladder));
    EXPECT_FALSE(ladder.LadderPos);
}

TEST_F(LadderTest, EveryFramesPressCountsEvenInFramesWithoutAPhysicsStep) {
    LadderControl& ladder = part<LadderControl>();
    // At 60 frames a second one frame in six runs no physics step; a press in any frame counts.
    for (int frame = 0; frame < 6; ++frame) {
        // Ends the climb of the round before by hand and puts him back at the foot; otherwise the
        // check below would pass without a press.
        ladder.isClimbing = false;
        player->transform().setPositionAndRotation({0, 0, 0.3f}, Quaternion::identity());
        // The wait grows from 3 to 8 frames, so the presses do not all fall at the same point
        // between physics steps.
        step(frame + 3);
        key("e", true);
        step();
        key("e", false);
        step();
        EXPECT_TRUE(ladder.isClimbing) << "pressed after " << frame + 3 << " frames";
    }
}

TEST_F(LadderTest, EnemiesAndPlayersNotClimbingAreIgnored) {
    // Well away from both volumes, so that the press below meets only the enemy at the foot.
    player->transform().setPosition({10, 0, 10});
    // An enemy: Health and a solid hit box, no LadderControl.
    GameObject& enemy = engine.createObject("Enemy");
    enemy.transform().setPosition({0, 0, 0.5f});
    Health& health = enemy.addComponent<Health>();
    GameObject& hitBox = engine.createObject("HitBox", &enemy.transform());
    hitBox.addComponent<BoxCollider>(Vector3{0.5f, 1, 0.4f}, Vector3{0, 1, 0});
    hitBox.addComponent<Hitmark>().HealthScript = &health;
    enemy.addComponent<RigidBody>(70.0f, true);
    step(5);
    interact();
    // The hit box now spans y 5.5 to 6.5, which overlaps the top volume's upper half metre.
    enemy.transform().setPosition({0, 5, 0.8f});  // into the top volume
    step(5);
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_FALSE(part<LadderControl>().isClimbing);
    // The player walking into the top volume while not climbing stays as he is.
    part<LadderControl>().LadderPos = line;
    // At y 4.2 he is just inside the top volume. A finished climb clears LadderPos, so finding it
    // still set shows that no exit ran.
    player->transform().setPosition({0, 4.2f, 0.8f});
    step(3);
    EXPECT_TRUE(part<LadderControl>().LadderPos) << "not climbing: the top volume leaves him alone";
}

TEST_F(LadderTest, TheOnScreenInteractButtonStartsTheClimbToo) {
    step(5);
    button("Interact", true);
    step(2);
    button("Interact", false);
    EXPECT_TRUE(part<LadderControl>().isClimbing);
}
