// Cover: entry near and far, the edges and the tall-cover ray, the turn toward the wall, the ways
// out, and the start and exit triggers.
#include "PlayerFixture.h"

using namespace sl;
using sl::testing::PlayerTest;

namespace {

class CoverTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // With the animator off nothing here consumes a trigger or rewrites a float parameter, so
        // the tests below can read and set both by hand.
        animator().setEnabled(false);  // no slides or root motion: the soldier stays where put
    }
    // A wall whose near face is `face` metres in front of the player's feet.
    GameObject& wall(float face, float width = 4, float height = 1.2f) {
        // Half the height puts the base on y 0, and 0.3 is half the 0.6 depth: a face of 1.0 gives
        // a centre at z 1.3 and the near side exactly at z 1.0.
        return box("Wall", {0, height / 2, face + 0.3f}, {width, height, 0.6f});
    }
    // Runs one frame with the button down and returns with it up, but with no frame run since the
    // release. The button toggles, so a tap while in cover leaves it.
    void tapCover() {
        button("TakeCover", true);
        step();
        button("TakeCover", false);
    }
};

}  // namespace

TEST_F(CoverTest, TakingCoverCountsAsCloseWithinTwoMetresOfTheWallPoint) {
    // The probe leaves at 0.9 m, so the hit point is sqrt(0.81 + face^2) from the feet: 2 m at a
    // face of 1.786 m.
    struct Case {
        float face;
        bool close;
    };
    // The middle two cases bracket the limit: 1.78 gives sqrt(0.81 + 3.17) = 1.995 m, just close,
    // and 1.80 gives sqrt(0.81 + 3.24) = 2.012 m, just not.
    for (Case c : {Case{1.0f, true}, Case{1.78f, true}, Case{1.80f, false}, Case{3.5f, false}}) {
        player->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
        GameObject& w = wall(c.face);
        step(2);
        tapCover();
        EXPECT_TRUE(cover().Cover) << c.face;
        EXPECT_EQ(cover().CloseCall, c.close) << c.face;
        EXPECT_EQ(animator().getBool("CloseCCall"), c.close) << c.face;
        tapCover();
        EXPECT_FALSE(cover().Cover) << "the button leaves cover again";
        // The old wall has to go before the next case: left at 1.0 m it would stand in front of
        // the one at 1.78 m and be hit first.
        engine.destroy(w);
        step();
    }
}

TEST_F(CoverTest, NoWallInReachNoCoverAndWalkingAwayEndsIt) {
    wall(4.5f);
    step();
    tapCover();
    EXPECT_FALSE(cover().Cover) << "4.5 m is beyond the 4 m probe";
    // One metre forward brings the same wall to 3.5 m, inside the probe's reach.
    player->transform().setPosition({0, 0, 1});
    step();
    tapCover();
    ASSERT_TRUE(cover().Cover);
    EXPECT_TRUE(states().InCover);
    player->transform().setPosition({0, 0, -4});
    step(2);
    EXPECT_FALSE(cover().Cover) << "the probe misses: out of cover without a press";
    EXPECT_FALSE(states().InCover);
}

TEST_F(CoverTest, EdgeRaysAndTheTallCoverRay) {
    struct Case {
        const char* what;
        float width, height;
        bool full, outLeft, outRight;
    };
    // The post reaches only 0.15 m to either side of the soldier, so the middle probe hits it
    // while both edge rays pass by.
    const Case cases[] = {
        {"long crate", 4, 1.2f, false, false, false},
        {"container", 4, 2.6f, true, false, false},
        {"post narrower than the shoulders", 0.3f, 1.2f, false, true, true},
    };
    for (const Case& c : cases) {
        player->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
        GameObject& w = wall(0.8f, c.width, c.height);
        step();
        tapCover();
        step();
        EXPECT_TRUE(cover().Cover) << c.what;
        EXPECT_EQ(cover().CoverFull, c.full) << c.what;
        EXPECT_EQ(cover().CoverOutLeft, c.outLeft) << c.what;
        EXPECT_EQ(cover().CoverOutRight, c.outRight) << c.what;
        // The tap leaves cover, so that the next case's tap enters it instead of toggling it off.
        tapCover();
        engine.destroy(w);
        step();
    }
    // At the wall's right end only the right ray misses.
    player->transform().setPositionAndRotation({1.8f, 0, 0}, Quaternion::identity());
    // Centred on x 0 and 4 m wide, the wall ends at x 2: a soldier at 1.8 has 0.2 m of it on his
    // right and 3.8 m on his left.
    wall(0.8f, 4);
    step();
    tapCover();
    step();
    EXPECT_FALSE(cover().CoverOutLeft);
    EXPECT_TRUE(cover().CoverOutRight);
}

TEST_F(CoverTest, InCoverTheSoldierTurnsToFaceTheWallExceptWhileAiming) {
    part<CompassDirectioninf>().setEnabled(false);
    wall(1.0f);
    player->transform().setRotation(Quaternion::euler(0, 20, 0));
    step();
    tapCover();
    ASSERT_TRUE(cover().Cover);
    step(60);
    EXPECT_NEAR(playerYaw(), 0.0f, 0.5f) << "square to the wall";
    player->transform().setRotation(Quaternion::euler(0, 15, 0));
    button("Fire1", true);
    // Read after the press but before a frame runs, so the comparison covers exactly the 30 aiming
    // frames. The count is compared and not the yaw, which other turns could change as well.
    const int turns = cover().facingTurns();
    step(30);
    EXPECT_EQ(cover().facingTurns(), turns) << "no turn toward the wall while aiming";
    button("Fire1", false);
    step(30);
    EXPECT_GT(cover().facingTurns(), turns);
}

TEST_F(CoverTest, SprintingBackLeavesCoverInTheSameFrame) {
    wall(1.0f);
    step();
    tapCover();
    ASSERT_TRUE(cover().Cover);
    button("Sprint", true);
    axis("Vertical", -1);
    step();
    EXPECT_FALSE(cover().Cover);
}

TEST_F(CoverTest, StartCoverIsSentOncePerStayAndExitCoverNotDuringAParkourMove) {
    Animator& a = animator();
    wall(1.0f);
    step();
    tapCover();
    EXPECT_TRUE(a.isTriggerSet("StartCover"));
    // Cleared by hand, so that a second send during the 20 frames would show.
    a.resetTrigger("StartCover");
    step(20);
    EXPECT_FALSE(a.isTriggerSet("StartCover")) << "sent once for the whole stay";
    EXPECT_FALSE(a.isTriggerSet("ExitCover"));
    tapCover();
    EXPECT_TRUE(a.isTriggerSet("ExitCover"));
    a.resetTrigger("ExitCover");

    tapCover();
    EXPECT_TRUE(a.isTriggerSet("StartCover"));
    a.setFloat("ParkourState", 0.9f);  // a vault out of cover
    step();
    EXPECT_FALSE(cover().Cover) << "a parkour move ends cover";
    EXPECT_FALSE(a.isTriggerSet("ExitCover")) << "and sends no exit";
}
