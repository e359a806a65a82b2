// The player's input: what reaches the state record, the look steps, the stance timer, jump, taunt,
// a dead player and a paused game.
#include "PlayerFixture.h"

#include "game/combat/WeaponInfo.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>

using namespace sl;
using sl::testing::PlayerTest;

namespace {

// Collects the debug log lines written while it lives.
struct DebugLines {
    // The ring holds 64 messages and drops the oldest beyond that, far more than the two lines a
    // jump writes.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // Member initialisers run before the constructor body, so this keeps the level from before it
    // is lowered to debug.
    spdlog::level::level_enum previous = Log::logger().level();
    DebugLines() {
        Log::logger().sinks().push_back(sink);
        // Without this the logger could filter debug messages out before they reach the sink.
        Log::logger().set_level(spdlog::level::debug);
    }
    // The logger outlives this object, so the sink and the level have to be put back, or later
    // tests would go on writing into it. Only this sink is erased, found by comparing pointers.
    ~DebugLines() {
        auto& sinks = Log::logger().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
        Log::logger().set_level(previous);
    }
    // Reads the raw messages and not formatted ones, so a line is the bare text with no time or
    // level in front and can be compared whole. Messages of other levels are skipped and do not
    // upset the counts.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& m : sink->last_raw())
            if (m.level == spdlog::level::debug) out.emplace_back(m.payload.begin(), m.payload.end());
        return out;
    }
};

}  // namespace

TEST_F(PlayerTest, TheRunToggleDoublesForwardAndSidewaysInput) {
    struct Case {
        bool toggleRun;
        float expected;
    };
    // Opposite signs on the two axes show that doubling keeps the sign: with the toggle on, 1
    // becomes 2 and -1 becomes -2.
    for (Case c : {Case{false, 1.0f}, Case{true, 2.0f}}) {
        states().ToggleRun = c.toggleRun;
        axis("Vertical", 1);
        axis("Horizontal", -1);
        step();
        EXPECT_FLOAT_EQ(states().Speed, c.expected) << "ToggleRun " << c.toggleRun;
        EXPECT_FLOAT_EQ(states().Direction, -c.expected) << "ToggleRun " << c.toggleRun;
    }
}

TEST_F(PlayerTest, InCoverTheSidewaysInputFollowsLastFramesOpenEdges) {
    CoverSystemControl& c = cover();
    c.setEnabled(false);  // the test plays the cover system: in cover, with the edges it sets
    c.Cover = true;
    struct Case {
        bool leftOpen, rightOpen;
        float expected;
    };
    // The three axes carry different values, so the result tells which one was read. With both
    // edges closed it is Horizontal; with the left edge open it is CoverRight, and with the right
    // edge open CoverLeft.
    for (Case k : {Case{false, false, 0.5f}, Case{true, false, 0.9f}, Case{false, true, -0.7f}}) {
        axis("Horizontal", 0.5f);
        axis("CoverRight", 0.9f);
        axis("CoverLeft", -0.7f);
        c.CoverOutLeft = k.leftOpen;
        c.CoverOutRight = k.rightOpen;
        step();  // the edges are copied at the end of this frame ...
        step();  // ... and read in this one
        EXPECT_FLOAT_EQ(states().Direction, k.expected) << "left " << k.leftOpen << " right " << k.rightOpen;
    }
    // One frame late: the first frame after both edges open still reads the right-edge axis.
    c.CoverOutLeft = true;
    c.CoverOutRight = true;
    // A value other than the -0.7 of the last case, so that a fresh read of the axis can be told
    // from a value merely held over.
    axis("CoverLeft", -0.3f);
    step();
    EXPECT_FLOAT_EQ(states().Direction, -0.3f);
    // From then on the sideways value is held, whatever the stick does.
    axis("Horizontal", 0);
    axis("CoverLeft", 0);
    axis("CoverRight", 0);
    // All three axes are at zero by now, so reading any of them would pull Direction to 0.
    step(5);
    EXPECT_FLOAT_EQ(states().Direction, -0.3f) << "both edges open: the last sideways value stays";
}

TEST_F(PlayerTest, MovingTurnsTowardTheLookPointOnceAndMovingWhileAimingTwice) {
    part<CompassDirectioninf>().setEnabled(false);  // its own turn is tested with the aim blocker
    lookYaw(90);
    // The look point of a level camera holder, and the yaw-only rotation toward it.
    auto target = [&] {
        // With the holder still at (0, 1.6, -3) and turned to yaw 90, the look point is (30, 1.6,
        // -3). Seen from a player at the origin that is a yaw of about 95.7 degrees, not 90,
        // because the holder stands behind him.
        const Vector3 look = holder->transform().position() + holder->transform().forward() * 30.0f;
        const Quaternion q = Quaternion::lookRotation(look - player->transform().position());
        // The look point lies above the feet, so the full rotation also pitches. Dropping x and z
        // keeps the soldier upright.
        return Quaternion{0, q.y, 0, q.w};
    };
    struct Case {
        bool aiming;
        int steps;
        float lookSpeed;
    };
    // One step at speed 10 covers 10/60, a sixth of the way. Aiming takes two steps at speed 30,
    // each half of what is left, so three quarters in one frame.
    for (Case c : {Case{false, 1, 10}, Case{true, 2, 30}}) {
        player->transform().setRotation(Quaternion::identity());
        button("Fire1", c.aiming);
        axis("Vertical", 1);
        Quaternion expected = player->transform().rotation();
        // The goal is fixed before the frame runs, because the step also walks the player and
        // would shift the direction to the look point.
        const Quaternion goal = target();
        for (int i = 0; i < c.steps; ++i) expected = Quaternion::lerp(expected, goal, kDt * c.lookSpeed);
        step();
        EXPECT_NEAR(Quaternion::angle(player->transform().rotation(), expected), 0.0f, 0.05f) << "aiming " << c.aiming;
        EXPECT_FLOAT_EQ(inputControl().other.lookSpeed, c.lookSpeed);
        axis("Vertical", 0);
        button("Fire1", false);
        // One frame with stick and trigger released, so that the aiming case does not start from
        // the input of the one before.
        step();
    }
}

TEST_F(PlayerTest, NoTurnTowardTheCameraWhileSliding) {
    part<ParkourDetecter>().setEnabled(false);  // it would rewrite "Slide" from the ground
    lookYaw(90);
    // With the ground probe off nothing clears this, so it holds for all ten frames. The stick is
    // pushed because the turn toward the camera comes with movement.
    animator().setBool("Slide", true);
    axis("Vertical", 1);
    step(10);
    EXPECT_NEAR(playerYaw(), 0.0f, 0.01f);
    animator().setBool("Slide", false);
    // At about a sixth of the remaining way each frame, ten frames leave roughly 16 percent of the
    // turn, so 30 degrees is passed with plenty to spare.
    step(10);
    EXPECT_GT(playerYaw(), 30.0f) << "off the slide it turns again";
}

TEST_F(PlayerTest, FortySecondsOfFireDropTheStanceAtFifteenAndThirtySecondsAndSetItAgainAtOnce) {
    button("Fire1", true);
    std::vector<float> drops;
    int falseRun = 0, longestFalseRun = 0;
    step();
    ASSERT_TRUE(states().Aggressive);
    // Drop times are counted from the first frame in which the stance is seen, not from the start
    // of the engine.
    const float firstSeen = engine.time().time;
    for (int i = 0; i < 40 * 60; ++i) {
        step();
        if (!states().Aggressive) {
            // Only the first frame of a run without the stance is a drop, so a longer gap would
            // add to longestFalseRun and not to the number of drops.
            if (falseRun == 0) drops.push_back(engine.time().time - firstSeen);
            longestFalseRun = std::max(longestFalseRun, ++falseRun);
        } else {
            falseRun = 0;
        }
    }
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_NEAR(drops[0], 15.0f, 2 * kDt);
    EXPECT_NEAR(drops[1], 30.0f, 6 * kDt) << "each new period starts a frame or two after the drop";
    EXPECT_EQ(longestFalseRun, 1) << "firing on sets the stance again in the next frame";
    // The trigger goes up about 40 s in, while the stance set at 30 s lasts until 45 s. The check
    // 4 s later falls at 44 s and still finds it; the one 2 s after that falls at 46 s and does
    // not.
    button("Fire1", false);
    seconds(4);
    EXPECT_TRUE(states().Aggressive) << "the stance outlasts the trigger: it ends 15 s after it was set at 30 s";
    EXPECT_TRUE(inputControl().isInvoking("UnAgresive"));
    seconds(2);
    EXPECT_FALSE(states().Aggressive);
    EXPECT_FALSE(inputControl().isInvoking("UnAgresive")) << "a frame out of the stance cancels the piled-up calls";
}

TEST_F(PlayerTest, AJumpLogsTwoLinesAndLiftsTheSoldierButNotWhileFalling) {
    part<ParkourDetecter>().setEnabled(false);  // the test says whether the feet are on something
    {
        // The block ends this collector's life before the second one is made, so each counts only
        // its own jump.
        DebugLines log;
        // Set by hand, which holds because the ground probe is switched off. The first attempt
        // uses the virtual button and the second the keyboard, so both ways in are exercised.
        states().Falling = true;
        button("Jump", true);
        step();
        button("Jump", false);
        EXPECT_TRUE(log.lines().empty()) << "no jump while falling";
        EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f);
    }
    states().Falling = false;
    step(2);
    DebugLines log;
    key("s", true);  // the desktop key of the default layout
    step();
    key("s", false);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ahihi");
    EXPECT_NE(lines[1].find("100"), std::string::npos) << lines[1];
    EXPECT_TRUE(states().Falling);
    // The peak is kept and not the last height, since the soldier may already be on his way down
    // when the 30 frames are over.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        step();
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_GT(highest, 0.3f) << "the take-off lifts the controller";
    seconds(1);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f) << "and gravity brings it back";
}

TEST_F(PlayerTest, HoldingTauntWithTheRifleSwitchesToThePistolOnceAndFireClearsTheTauntNextFrame) {
    WeaponControl& guns = part<WeaponControl>();
    step();
    guns.CurrentSlot = 1;  // the rifle in hand
    step();
    key("t", true);
    // The key stays down and the slot is checked in each frame: a switch repeated while it is held
    // would alternate between 0 and 1 and fail on the second frame.
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_EQ(guns.CurrentSlot, 0) << "switched to the pistol once, frame " << i;
    }
    EXPECT_TRUE(states().Taunting);
    // The taunt key is never released, so it is the fire button alone that ends the taunt.
    button("Fire1", true);
    step();
    EXPECT_TRUE(states().Taunting) << "this frame's taunt check still sees last frame's aim";
    step();
    EXPECT_FALSE(states().Taunting);
}

TEST_F(PlayerTest, ADeadPlayerHasNoSpeedOrDirectionWhateverTheStickAndNeedsNoLevel) {
    axis("Vertical", 1);
    axis("Horizontal", 1);
    step();
    // Proves that the stick does reach the record while he lives; otherwise the zeros after death
    // would show nothing.
    ASSERT_FLOAT_EQ(states().Speed, 1.0f);
    part<Health>().Takedamage(500);
    step(10);
    EXPECT_FALSE(part<Health>().alive);
    EXPECT_EQ(states().Speed, 0.0f);
    EXPECT_EQ(states().Direction, 0.0f);
    EXPECT_FALSE(cover().Cover);
    EXPECT_EQ(Log::errorCount(), 0u) << "dying with no level controller in the scene is quiet";
}

TEST_F(PlayerTest, InputBehindThePauseDialogActsOnNothing) {
    const int slot = part<WeaponControl>().CurrentSlot;
    // Frames still run at a time scale of 0, so the 120 steps below put the held input through the
    // player's update without game time moving on.
    engine.time().timeScale = 0;
    button("Fire1", true);
    button("NextWeapon", true);
    key("s", true);
    step(120);
    EXPECT_FALSE(states().Aggressive);
    EXPECT_FALSE(states().Aiming);
    EXPECT_FALSE(inputControl().isInvoking("UnAgresive")) << "no stance timers pile up while time stands still";
    EXPECT_EQ(part<WeaponControl>().CurrentSlot, slot) << "no gun switch";
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f) << "no jump";
    engine.time().timeScale = 1;
    step();
    EXPECT_TRUE(states().Aggressive) << "the trigger still held acts once the game runs";
}

TEST_F(PlayerTest, TheScopePutsTheCameraAtTheMuzzleAndOtherwiseBackOnItsHolder) {
    WeaponControl& guns = holdTwoGuns(1);
    WeaponInfo* gun = guns.CurrentGun.get();
    // Both pointers are tested before the camera check reads through them.
    ASSERT_TRUE(gun && gun->bulletspawn);
    states().Scoped = true;
    step();
    EXPECT_LT((camera->transform().position() - gun->bulletspawn->transform().position()).magnitude(), 0.05f);
    states().Scoped = false;
    step();
    // A local position of zero puts the camera exactly on its parent, the holder.
    EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 0, 0));
    // A camera with no holder is left where its rig put it.
    camera->transform().setParent(nullptr);
    camera->transform().setPosition({3, 4, 5});
    step();
    EXPECT_EQ(camera->transform().position(), Vector3(3, 4, 5));
}

TEST_F(PlayerTest, TheSwitchButtonAndTheWheelChangeGunsButNotDuringAGunActionOrWhileFiring) {
    WeaponControl& guns = holdTwoGuns(0);
    Animator& a = animator();
    auto settle = [&] {  // until the switch animation is over
        // Gives up after 300 frames, 5 seconds, so a switch that never ends fails the assertion
        // below instead of hanging. That assertion leaves only the lambda, not the test.
        for (int i = 0; i < 300 && a.getFloat("BZWep") != 0.0f; ++i) step();
        ASSERT_EQ(a.getFloat("BZWep"), 0.0f);
    };
    auto wheel = [&](float notches) {  // one frame of the wheel, as a play script turns it
        axis("Mouse ScrollWheel", notches);
        step();
        // Back to zero at once, but with no further frame run: the next step is the first to see
        // the wheel at rest.
        axis("Mouse ScrollWheel", 0);
    };
    button("NextWeapon", true);
    step();
    button("NextWeapon", false);
    EXPECT_EQ(guns.CurrentSlot, 1) << "the switch button: the next gun";
    step();
    EXPECT_GT(a.getFloat("BZWep"), 0.0f) << "the switch plays";
    wheel(1);
    EXPECT_EQ(guns.CurrentSlot, 1) << "nothing during the switch";
    settle();
    wheel(1);
    step();
    EXPECT_EQ(guns.CurrentSlot, 0) << "wheel up: the next gun, wrapping round";
    settle();
    // From slot 0 a step down would be -1, which wraps to 1 with two guns.
    wheel(-1);
    EXPECT_EQ(guns.CurrentSlot, 1) << "wheel down from the first gun: the other one";
    settle();
    // One frame of fire before the wheel turns, so the firing state is already in place when the
    // notch arrives.
    button("Fire1", true);
    step();
    wheel(1);
    EXPECT_EQ(guns.CurrentSlot, 1) << "no switch while firing";
    button("Fire1", false);
}
