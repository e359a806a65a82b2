// The state record: gravity through the controller, and the climb button's probes turned into a
// vault, a climb or nothing, which the animator plays.
#include "PlayerFixture.h"

using namespace sl;
using sl::testing::PlayerTest;

TEST_F(PlayerTest, OnTheGroundGravityIsOneFramesWorthAndTheSoldierStaysPut) {
    step(30);
    ASSERT_TRUE(states().controller->onGround());
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_FLOAT_EQ(states().verticalVelocity, -14.0f * kDt);
    }
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f);
    EXPECT_FALSE(animator().getBool("Fall"));
}

TEST_F(PlayerTest, OffALedgeTheFallSpeedCountsEveryFrameSinceTheLastGroundedOne) {
    step(10);
    player->transform().setPosition({0, 8, 0});  // the ground is suddenly far below
    for (int frame = 1; frame <= 20; ++frame) {
        step();
        EXPECT_NEAR(states().verticalVelocity, -14.0f * kDt * frame, 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(player->transform().position().y, 8.0f - 0.5f * 14.0f * 0.3f * 0.3f) << "and it falls";
    EXPECT_TRUE(states().Falling) << "the ground probe finds nothing";
    EXPECT_TRUE(animator().getBool("Fall"));
}

TEST_F(PlayerTest, DuringAParkourMoveNoGravityMoveIsMadeAndTheBuiltUpSpeedAppliesAfter) {
    step(10);
    player->transform().setPosition({0, 6, 0});
    step(2);  // off the ground
    Animator& a = animator();
    a.setEnabled(false);  // the test plays the clip's curve: a parkour move under way
    a.setFloat("ParkourState", 1);
    const float y = player->transform().position().y;
    step(30);
    EXPECT_FLOAT_EQ(player->transform().position().y, y);
    EXPECT_NEAR(states().verticalVelocity, -14.0f * kDt * 32, 1e-3f) << "the speed still builds up";
    a.setFloat("ParkourState", 0);
    const float before = states().verticalVelocity;
    step();
    EXPECT_NEAR(player->transform().position().y, y + (before - 14.0f * kDt) * kDt, 1e-4f)
        << "the move resumes with the whole built-up speed";
}

TEST_F(PlayerTest, TheClimbButtonVaultsALowObstacleClimbsATallOneAndIgnoresTheRest) {
    struct Case {
        const char* what;
        float centreY, height;
        const char* tag;
        bool vault, climb;
        const char* state;  // what the animator plays a moment later
        float targetY;      // the hand's goal: the obstacle's top plus 0.1
    };
    const Case cases[] = {
        {"low barrier", 0.45f, 0.9f, "Parkour", true, false, "Vault1", 1.0f},
        {"tall wall", 1.0f, 2.0f, "Parkour", false, true, "Climb", 2.1f},
        {"beam at head height only", 1.8f, 0.4f, "Parkour", false, false, "Locomotion", 0},
        {"untagged barrier", 0.45f, 0.9f, "Untagged", false, false, "Locomotion", 0},
    };
    for (const Case& c : cases) {
        player->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
        GameObject& obstacle = box(c.what, {0, c.centreY, 0.75f}, {2, c.height, 0.4f}, c.tag);
        step(5);
        key("f", true);
        step();  // the probes see the obstacle ...
        key("f", false);
        step();  // ... and the state record turns it into a request
        EXPECT_EQ(states().Vaulting, c.vault) << c.what;
        EXPECT_EQ(states().Climbing, c.climb) << c.what;
        if (c.vault || c.climb) {
            EXPECT_NEAR(states().m_Target.y, c.targetY, 1e-3f) << c.what;
        }
        step();
        EXPECT_FALSE(states().Vaulting || states().Climbing) << c.what << ": a request lasts one frame";
        step(10);
        EXPECT_TRUE(animator().isInState(0, c.state) || animator().nextState(0).isName(c.state))
            << c.what << ": plays " << animator().currentState(0).name;
        seconds(2.5f);
        engine.destroy(obstacle);
        step();
    }
}

TEST_F(PlayerTest, TheOnScreenClimbButtonVaultsToo) {
    box("Barrier", {0, 0.45f, 0.75f}, {2, 0.9f, 0.4f}, "Parkour");
    step(5);
    button("Climb", true);  // the touch screen's JUMP button presses it
    step();
    button("Climb", false);
    step();
    EXPECT_TRUE(states().Vaulting);
}

TEST_F(PlayerTest, EveryFrameTheRecordReachesTheAnimatorUnderItsParameterNames) {
    // Nobody else writes the record here: the test is the input, the cover, the limiter and the probe.
    for (Component* writer : {static_cast<Component*>(&inputControl()), static_cast<Component*>(&cover()),
                              static_cast<Component*>(&part<Limiter>()), static_cast<Component*>(&part<ParkourDetecter>()),
                              static_cast<Component*>(&part<CompassDirectioninf>())})
        writer->setEnabled(false);
    step(10);
    ASSERT_TRUE(states().controller->onGround());
    AnimStates& as = states();
    as.RHS = false;  // no camera rig here to say which shoulder
    Animator& a = animator();
    struct Flag {
        bool AnimStates::*field;
        const char* parameter;
    };
    // (Vault, Climb and GetUp come from the probe's flags: the climb-button test has them.)
    const Flag flags[] = {{&AnimStates::Sprint, "Sprint"},   {&AnimStates::Aiming, "Aim"},
                          {&AnimStates::InCover, "InCover"}, {&AnimStates::Fighting, "Melee"},
                          {&AnimStates::Taunting, "Taunt"},  {&AnimStates::RHS, "RHS"}};
    for (const Flag& f : flags) {
        as.*f.field = true;
        step();
        EXPECT_TRUE(a.getBool(f.parameter)) << f.parameter;
        as.*f.field = false;
        step();
        EXPECT_FALSE(a.getBool(f.parameter)) << f.parameter;
    }
    // "Fire" needs both the trigger and the permission.
    struct FireCase {
        bool firing, allowFire, fire;
    };
    for (FireCase c : {FireCase{true, true, true}, FireCase{true, false, false}, FireCase{false, true, false}}) {
        as.Firing = c.firing;
        as.allowFire = c.allowFire;
        step();
        EXPECT_EQ(a.getBool("Fire"), c.fire) << "firing " << c.firing << " allowed " << c.allowFire;
    }
    as.Firing = false;
    as.allowFire = true;
    // "Fall" follows Falling only off the ground.
    as.Falling = true;
    step();
    EXPECT_FALSE(a.getBool("Fall")) << "grounded, whatever Falling says";
    // The floats are damped: a second brings them to the value.
    as.Speed = 1;
    as.Direction = -1;
    seconds(1.0f);
    EXPECT_NEAR(a.getFloat("SPD"), 1.0f, 0.02f);
    EXPECT_NEAR(a.getFloat("DIR"), -1.0f, 0.02f);
    EXPECT_NEAR(a.getFloat("Turn"), 0.0f, 1e-6f);
}

TEST_F(PlayerTest, TheHandGoesJustAboveTheObstaclesTopAlsoWhenItStandsOnItsFoot) {
    // The maps' props stand on their foot: the object at ground level, its box raised above it.
    struct Case {
        const char* what;
        float height;
        bool climb;
    };
    for (Case c : {Case{"barrier", 0.9f, false}, Case{"climbing wall", 1.9f, true}}) {
        player->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
        GameObject& prop = engine.createObject(c.what);
        prop.transform().setPosition({0, 0, 0.75f});
        prop.addComponent<BoxCollider>(Vector3{3, c.height, 0.4f}, Vector3{0, c.height / 2, 0});
        prop.setTag("Parkour");
        step(5);
        key("f", true);
        step();
        key("f", false);
        step();
        EXPECT_EQ(states().Climbing, c.climb) << c.what;
        EXPECT_NEAR(states().m_Target.y, c.height + 0.1f, 1e-3f) << c.what;
        seconds(2.5f);
        engine.destroy(prop);
        step();
    }
}
