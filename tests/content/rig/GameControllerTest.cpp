// The game's controllers: they load cleanly, offer every parameter the game's code uses with the kind
// it uses, document every state and transition, and behave as the game expects when driven.
#include "RigFixture.h"

using namespace rigtest;

namespace {

struct Expected { const char* name; ParameterKind kind; };

constexpr ParameterKind F = ParameterKind::Float, B = ParameterKind::Bool, T = ParameterKind::Trigger;

// This list has to match the player controller exactly: the test below also compares the counts,
// so a parameter added to the controller must be added here too, and the other way round.
const Expected kPlayerParameters[] = {
    {"SPD", F}, {"DIR", F}, {"Turn", F}, {"ParkourState", F}, {"BZWep", F}, {"FireFree", F}, {"ColY", F}, {"ColH", F},
    {"ColOff", F}, {"Sprint", B}, {"RHS", B}, {"Aim", B}, {"Fire", B}, {"Vault", B}, {"Climb", B}, {"GetUp", B},
    {"InCover", B}, {"Melee", B}, {"Taunt", B}, {"Fall", B}, {"Slide", B}, {"CloseCCall", B}, {"CoverFull", B},
    {"RIFLE", B}, {"Dead", B}, {"StartCover", T}, {"ExitCover", T}, {"LadderStart", T}, {"LadderExit", T},
    {"SwitchWeapon", T}, {"Reload", T}, {"Hurt", T}, {"Reset", T}};
// Unlike the player's list, this one is a minimum. The counts are not compared, so the controller
// may offer more, such as the Rifle flag that the pistol soldier sets further down.
const Expected kEnemyParameters[] = {{"Speed", F}, {"Angle", F}, {"Turn", F}, {"TurnY", F}, {"BZWep", F},
                                     {"Aim", B},   {"Fire", B},  {"Crouch", B}, {"Dead", B}, {"Hurt", T},
                                     {"Reset", T}, {"Reload", T}};

void expectParameters(const AnimatorController& c, const Expected* begin, const Expected* end) {
    for (const Expected* e = begin; e != end; ++e) {
        // A missing name gives a negative index, so the ASSERT must come before the array is read.
        // It ends this helper at the first missing parameter, whereas a wrong kind is reported and
        // the loop goes on.
        const int i = c.parameterIndex(e->name);
        ASSERT_GE(i, 0) << c.name << " lacks " << e->name;
        EXPECT_EQ(c.parameters[i].kind, e->kind) << c.name << " " << e->name;
    }
}

}  // namespace

TEST_F(RigFixture, TheControllersLoadWithoutAProblemAndDocumentEveryEntry) {
    for (const char* name : {"player", "enemy", "gate"}) {
        SCOPED_TRACE(name);
        auto c = anim->loadController(animatorFile(engine, name));
        EXPECT_EQ(c->problemCount, 0) << ::testing::PrintToString(Log::recentProblems());
        EXPECT_FALSE(c->about.empty());
        for (const auto& p : c->parameters) EXPECT_FALSE(p.about.empty()) << "parameter " << p.name;
        for (const auto& layer : c->layers) {
            EXPECT_FALSE(layer.about.empty()) << "layer " << layer.name;
            for (const auto& s : layer.states) {
                EXPECT_FALSE(s.about.empty()) << "state " << s.name;
                // A transition's target is an index into the states of its own layer, which is why
                // the name is looked up there.
                for (const auto& t : s.transitions) EXPECT_FALSE(t.about.empty()) << s.name << " -> " << layer.states[t.target].name;
            }
            for (const auto& t : layer.anyState) EXPECT_FALSE(t.about.empty()) << "any state -> " << layer.states[t.target].name;
        }
    }
}

TEST_F(RigFixture, ThePlayerControllerOffersWhatTheGameUses) {
    auto c = anim->loadController(animatorFile(engine, "player"));
    expectParameters(*c, std::begin(kPlayerParameters), std::end(kPlayerParameters));
    EXPECT_EQ(c->parameters.size(), std::size(kPlayerParameters)) << "a parameter the game does not use";
    // These six must be written by the clips' curves and not only by code. They are the parameters
    // the clip tests read back through the same names.
    for (const char* curve : {"ParkourState", "BZWep", "FireFree", "ColY", "ColH", "ColOff"})
        EXPECT_TRUE(c->parameters[c->parameterIndex(curve)].drivenByCurve) << curve;
    for (const char* state : {"Vault1", "GetUp", "Climb", "SlideRHS", "SlideLHS"}) EXPECT_GE(c->stateIndex(0, state), 0) << state;
}

TEST_F(RigFixture, TheEnemyControllerOffersWhatTheGameUses) {
    auto c = anim->loadController(animatorFile(engine, "enemy"));
    expectParameters(*c, std::begin(kEnemyParameters), std::end(kEnemyParameters));
    // An ASSERT, because the lines below index layer 1 and look up states in layer 2.
    ASSERT_EQ(c->layers.size(), 3u);
    // With a default weight of 0 the reload layer has no influence on the pose until its weight is
    // raised, as the shooting test below does with setLayerWeight.
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.0f) << "the reload code raises layer 1";
    EXPECT_GE(c->stateIndex(2, "Shoot Rifle"), 0);
    EXPECT_GE(c->stateIndex(2, "Shoot Pistol"), 0);
    EXPECT_TRUE(c->parameters[c->parameterIndex("BZWep")].drivenByCurve);
}

TEST_F(RigFixture, WalkingMovesThePlayerThroughItsController) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    Vector3 moved;
    // The sink receives the root's movement step by step, so the sum is the distance walked. It
    // captures by reference, and both moved and the animator are used only within this test.
    a.rootMotionSink = [&](const Vector3& d, const Quaternion&) { moved += d; };
    a.setFloat("SPD", 1);
    seconds(2.0f);
    // 3.2 in two seconds is a walking speed of 1.6 per second.
    EXPECT_NEAR(moved.z, 3.2f, 0.1f);
    EXPECT_NEAR(moved.x, 0.0f, 0.01f);
    a.setFloat("SPD", 2);
    a.setBool("Sprint", true);
    // Half a second lets the change to Sprint finish, so that the distance measured from here on
    // is pure sprinting: 5.5 in one second.
    seconds(0.5f);
    EXPECT_TRUE(a.isInState(0, "Sprint"));
    const float before = moved.z;
    seconds(1.0f);
    EXPECT_NEAR(moved.z - before, 5.5f, 0.1f);
}

TEST_F(RigFixture, AVaultRequestPlaysTheVaultWithItsCurvesAndEndsInLocomotion) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    frames(2);
    a.setBool("Vault", true);
    frames(1);
    a.setBool("Vault", false);  // a one-frame request
    // Waiting for the transition to end as well means the curve values read next come from the
    // vault with no other state still fading out.
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "Vault1") && !a.isInTransition(0); }, 0.5f));
    EXPECT_GT(a.getFloat("ParkourState"), 0.8f);
    seconds(0.4f);
    EXPECT_GT(a.getFloat("ColOff"), 0.0f);
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "Locomotion") && !a.isInTransition(0); }, 2.0f));
    EXPECT_EQ(a.getFloat("ParkourState"), 0.0f) << "input and gravity test it for exactly 0";
    EXPECT_EQ(a.getFloat("ColOff"), 0.0f);
    // No sink is set here, so the root motion lands in the player's own transform and the end
    // position shows the whole vault.
    const Vector3 end = player.transform().position();
    EXPECT_GT(end.z, 2.0f) << "over the obstacle";
    EXPECT_NEAR(end.y, 0.0f, 0.05f) << "and back down";
}

TEST_F(RigFixture, ReloadsAndSwitchesHoldBZWepForTheirDuration) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    // The seconds bound how long BZWep stays up after the trigger, not the length of the clip.
    struct Case { bool rifle; const char* trigger; const char* state; float minSeconds, maxSeconds; };
    const Case cases[] = {{true, "Reload", "ReloadRifle", 1.8f, 2.1f}, {false, "Reload", "ReloadPistol", 1.3f, 1.6f},
                          {true, "SwitchWeapon", "SwitchWeapon", 0.5f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        a.setBool("RIFLE", c.rifle);
        a.setTrigger(c.trigger);
        frames(1);
        // After one frame the layer may still be on its way into the state or already in it, so
        // either answer counts.
        EXPECT_TRUE(a.nextState(1).isName(c.state) || a.isInState(1, c.state));
        float busy = 0;
        // Measures how long BZWep stays up, in steps of 1/60 s. During the first 0.2 s the curve
        // is not consulted, as it may not have risen yet; after that the loop ends on the first
        // frame below 0.05, or at 5 s if it never drops. A rifle reload whose curve drops at 1.9 s
        // leaves busy near 1.9, between 1.8 and 2.1; a dip at 1.0 s trips the ASSERT inside.
        while (busy < 5 && (busy < 0.2f || a.getFloat("BZWep") >= 0.05f)) {
            frames(1);
            busy += kFrame;
            if (busy > 0.2f && busy < c.minSeconds) {
                ASSERT_GE(a.getFloat("BZWep"), 0.05f) << "at " << busy;
            }
        }
        EXPECT_GT(busy, c.minSeconds);
        EXPECT_LT(busy, c.maxSeconds);
        // The cases share one animator, so layer 1 must be back in Empty before the next trigger
        // is set.
        seconds(0.3f);
        EXPECT_EQ(a.getFloat("BZWep"), 0.0f);
        EXPECT_TRUE(a.isInState(1, "Empty"));
    }
}

TEST_F(RigFixture, FireFreeRisesAboveHalfOnlyWhileFiring) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    a.setBool("RIFLE", true);
    a.setBool("Aim", true);
    seconds(0.3f);
    EXPECT_TRUE(a.isInState(1, "AimRifle"));
    EXPECT_LE(a.getFloat("FireFree"), 0.5f) << "aiming alone releases no shot";
    a.setBool("Fire", true);
    // The animator needs a moment to move between aiming and firing; reading FireFree straight
    // after the flag changes would still show the old state.
    seconds(0.15f);
    EXPECT_TRUE(a.isInState(1, "FireRifle"));
    EXPECT_GT(a.getFloat("FireFree"), 0.5f);
    a.setBool("Fire", false);
    seconds(0.15f);
    EXPECT_LE(a.getFloat("FireFree"), 0.5f);
    // Trigger and Fire are set together, so both are pending in the same frame and the reload has
    // to win over firing.
    a.setTrigger("Reload");
    a.setBool("Fire", true);
    seconds(0.3f);
    EXPECT_TRUE(a.isInState(1, "ReloadRifle"));
    EXPECT_EQ(a.getFloat("FireFree"), 0.0f) << "no shots during a reload";
}

TEST_F(RigFixture, TakingCoverFromAfarSlidesInAndExitingReturnsToLocomotion) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    frames(2);
    a.setBool("InCover", true);
    a.setTrigger("StartCover");
    frames(1);
    // One frame in, the slide is still being blended to, so it is found as the next state and not
    // yet as the current one.
    EXPECT_TRUE(a.nextState(0).isName("SlideRHS"));
    seconds(0.4f);
    // The same band that the clip test demands of the slide curves, here read while the controller
    // plays them.
    EXPECT_GT(a.getFloat("ParkourState"), 0.1f);
    EXPECT_LT(a.getFloat("ParkourState"), 0.8f);
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "CoverLow"); }, 1.5f));
    // CoverFull chooses between the low and the high cover pose, and changing it while already in
    // cover must move the soldier from one to the other.
    a.setBool("CoverFull", true);
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "CoverHigh"); }, 0.5f));
    a.setTrigger("ExitCover");
    a.setBool("InCover", false);
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "Locomotion"); }, 0.5f));
    // Checks that leaving cover used the trigger up, as a trigger stays set until a transition
    // consumes it.
    EXPECT_FALSE(a.isTriggerSet("ExitCover")) << "a stale exit would throw the next cover out at once";
}

TEST_F(RigFixture, LaddersCarryThePlayerUpAndOverTheTop) {
    GameObject& player = soldier("Player");
    Animator& a = animated(player, "player");
    a.setTrigger("LadderStart");
    seconds(2.2f);
    EXPECT_TRUE(a.isInState(0, "LadderUp"));
    // Accepts a height from 1.55 to 2.05 after 2.2 s, which includes the time taken to get onto
    // the ladder.
    EXPECT_NEAR(player.transform().position().y, 1.8f, 0.25f);
    a.setTrigger("LadderExit");
    ASSERT_TRUE(runUntil([&] { return a.isInState(0, "Locomotion"); }, 2.0f));
    // The exit has to carry the player forward as well as up, by the same 0.4 that the clip test
    // asks of LadderTop.
    EXPECT_GT(player.transform().position().z, 0.4f);
}

TEST_F(RigFixture, DeathAndResetOnEitherSoldier) {
    for (const char* controller : {"player", "enemy"}) {
        SCOPED_TRACE(controller);
        GameObject& s = soldier(controller);
        Animator& a = animated(s, controller);
        frames(2);
        a.setBool("Dead", true);
        seconds(0.5f);
        EXPECT_TRUE(a.isInState(0, "Dead"));
        // Both changes are made before the next frame, so the animator sees Reset with Dead
        // already cleared.
        a.setBool("Dead", false);
        a.setTrigger("Reset");
        seconds(0.5f);
        EXPECT_TRUE(a.isInState(0, "Locomotion"));
    }
}

TEST_F(RigFixture, TheEnemyShootsOnLayerTwoAndGivesWayToItsReload) {
    GameObject& enemy = soldier("Enemy");
    Animator& a = animated(enemy, "enemy");
    a.applyRootMotion = false;  // its navigation agent moves it
    a.setBool("Aim", true);
    a.setBool("Fire", true);
    seconds(0.3f);
    // The Rifle flag has not been touched, so this also shows that the enemy starts out with a
    // rifle; the pistol soldier below has to clear it.
    EXPECT_TRUE(a.isInState(2, "Shoot Rifle"));
    // The gun's reload: trigger, then layer 1 to full weight.
    a.setTrigger("Reload");
    a.setLayerWeight(1, 1.0f);
    seconds(0.3f);
    EXPECT_TRUE(a.isInState(1, "Reload"));
    EXPECT_GT(a.getFloat("BZWep"), 0.05f);
    EXPECT_FALSE(a.isInState(2, "Shoot Rifle")) << "no shots are released during the reload";
    a.setBool("Fire", false);  // the brain stops firing while BZWep is up
    // Together with the 0.3 s above this gives the reload 2.5 s, after which its curve must be at
    // exactly 0.
    seconds(2.2f);
    EXPECT_EQ(a.getFloat("BZWep"), 0.0f);
    a.setBool("Fire", true);
    seconds(0.5f);
    EXPECT_TRUE(a.isInState(2, "Shoot Rifle"));
    // An exact comparison works because root motion is off: nothing may have moved the object at
    // all.
    EXPECT_EQ(enemy.transform().position(), Vector3::zero());

    GameObject& pistolero = soldier("Pistolero");
    Animator& p = animated(pistolero, "enemy");
    p.setBool("Rifle", false);
    p.setBool("Aim", true);
    p.setBool("Fire", true);
    seconds(0.3f);
    EXPECT_TRUE(p.isInState(2, "Shoot Pistol"));
}

TEST_F(RigFixture, TheGateSwingsOpenAndShut) {
    GameObject& gate = engine.createObject("Gate");
    GameObject& door = engine.createObject("Door", &gate.transform());
    // The door is a child of the object that holds the animator and sits one unit to its side.
    // Only its local rotation is checked.
    door.transform().setLocalPosition({1, 0, 0});
    Animator& a = gate.addComponent<Animator>();
    a.setController(anim->loadController(animatorFile(engine, "gate")));
    frames(1);
    EXPECT_TRUE(a.isInState(0, "Closed"));
    a.setBool("Open", true);
    seconds(0.6f);
    // Measured partway through, the angle must lie between 20 and 80 degrees of the full 100,
    // which shows that the gate swings and does not jump open.
    const float halfway = Quaternion::angle(door.transform().localRotation(), Quaternion::identity());
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 80.0f);
    seconds(1.0f);
    EXPECT_TRUE(a.isInState(0, "Open"));
    // The angle between the two rotations is compared with 0, which avoids the several ways of
    // writing one rotation as Euler angles and also checks the direction of the swing.
    EXPECT_NEAR(Quaternion::angle(door.transform().localRotation(), Quaternion::euler(0, -100, 0)), 0.0f, 0.1f);
    a.setBool("Open", false);
    seconds(1.5f);
    EXPECT_TRUE(a.isInState(0, "Closed"));
}
