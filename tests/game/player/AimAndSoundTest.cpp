// The cover fire sector, the aim blocker and the movement sounds.
#include "PlayerFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "game/player/IKControl.h"

#include <cmath>

using namespace sl;
using sl::testing::PlayerTest;

TEST_F(PlayerTest, InCoverFiringIsAllowedOnlyWithTheAimFromTwentyLeftToOneHundredTwentyRight) {
    cover().setEnabled(false);  // the test says whether the soldier is in cover
    part<CompassDirectioninf>().setEnabled(false);  // it would turn him toward the camera
    struct Case {
        float cameraYaw;  // the aim runs 45 degrees right of it
        bool inCover;
        bool allowed;
    };
    const Case cases[] = {{-70, true, false}, {-60, true, true}, {0, true, true},   {70, true, true},
                          {80, true, false},  {80, false, true}, {-70, false, true}};
    for (Case c : cases) {
        states().InCover = c.inCover;
        lookYaw(c.cameraYaw);
        step(2);  // the limiter decides with last frame's angle
        EXPECT_EQ(states().allowFire, c.allowed) << "camera yaw " << c.cameraYaw << " in cover " << c.inCover;
        EXPECT_NEAR(part<Limiter>().Turn, c.cameraYaw + 45, 0.5f);
        EXPECT_NEAR(playerYaw(), 0.0f, 0.01f) << "the limiter turns nobody";
    }
}

TEST_F(PlayerTest, AWallRightInFrontOfTheGunBlocksTheAimOneFrameLate) {
    box("Wall", {0, 1.5f, 1.0f}, {3, 3, 0.4f});  // 0.5 m in front of the tracker
    WeaponControl& guns = part<WeaponControl>();
    CompassDirectioninf& blocker = part<CompassDirectioninf>();
    step();
    button("Fire1", true);
    step();
    EXPECT_TRUE(blocker.AimBlock);
    EXPECT_FALSE(guns.BlockedAim) << "the guns hear of it a frame later";
    step();
    EXPECT_TRUE(guns.BlockedAim);
    button("Fire1", false);
    step();
    EXPECT_FALSE(blocker.AimBlock);
    EXPECT_TRUE(guns.BlockedAim);
    step();
    EXPECT_FALSE(guns.BlockedAim);
}

TEST_F(PlayerTest, TheMovementLoopFollowsTheStance) {
    inputControl().setEnabled(false);  // the test writes the state record
    cover().setEnabled(false);
    animator().setEnabled(false);      // and the parkour curve
    AudioControl& audio = part<AudioControl>();
    audio.walk = AudioClip::make("walk", 22050, 1, std::vector<std::int16_t>(22050, 1000));
    audio.sprint = AudioClip::make("sprint", 22050, 1, std::vector<std::int16_t>(22050, 1000));
    struct Case {
        const char* what;
        float speed, direction;
        bool sprint, aiming, inCover, aggressive;
        float parkour;
        const char* loop;  // "silent", "walk" or "sprint"
    };
    const Case cases[] = {
        {"standing", 0, 0, false, false, false, false, 0, "silent"},
        {"walking", 1, 0, false, false, false, false, 0, "walk"},
        {"strafing", 0, -1, false, false, false, false, 0, "walk"},
        {"sprinting", 1, 0, true, false, false, false, 0, "sprint"},
        {"sprinting while aiming", 1, 0, true, true, false, false, 0, "walk"},
        {"moving along cover", 0, 0.6f, false, false, true, false, 0, "walk"},
        {"pushing into cover", 1, 0, false, false, true, false, 0, "silent"},
        {"aggressive", 1, 0, false, false, false, true, 0, "silent"},
        {"vaulting", 1, 0, false, false, false, false, 1, "silent"},
    };
    for (const Case& c : cases) {
        AnimStates& s = states();
        // From silence: standing, nothing held.
        s.Speed = s.Direction = 0;
        s.Sprint = s.Aiming = s.InCover = s.Aggressive = false;
        animator().setFloat("ParkourState", 0);
        step(2);
        s.Speed = c.speed;
        s.Direction = c.direction;
        s.Sprint = c.sprint;
        s.Aiming = c.aiming;
        s.InCover = c.inCover;
        s.Aggressive = c.aggressive;
        animator().setFloat("ParkourState", c.parkour);
        step(3);
        const AudioSource& loop = *audio.Movement;
        const std::string heard = !loop.isPlaying() ? "silent" : loop.clip() == audio.sprint ? "sprint" : "walk";
        EXPECT_EQ(heard, c.loop) << c.what << " (loop was " << (loop.clip() ? loop.clip()->name() : "none") << ")";
        EXPECT_EQ(audio.FootSteps->activeSelf(), !c.aggressive) << c.what;
    }
}

TEST_F(PlayerTest, HandIkPinsTheHandsToTheGripsAndLetsTheRightHandAndHeadGoWhenOff) {
    Animator& a = animator();
    IKControl& ik = *player->getComponentInChildren<IKControl>();
    GameObject& right = engine.createObject("RightGrip");
    right.transform().setPosition({0.3f, 1.3f, 0.4f});
    GameObject& left = engine.createObject("LeftGrip");
    left.transform().setPosition({0.1f, 1.35f, 0.6f});
    GameObject& look = engine.createObject("LookAt");
    look.transform().setPosition({0, 1.7f, 5});
    ik.rightHandObj = &right;
    ik.leftHandObj = &left;
    ik.lookObj = &look;
    ik.ikActive = true;
    step();
    EXPECT_FLOAT_EQ(a.ikPositionWeight(AvatarIKGoal::RightHand), 1);
    EXPECT_FLOAT_EQ(a.ikRotationWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_NEAR((a.ikPosition(AvatarIKGoal::LeftHand) - left.transform().position()).magnitude(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(a.lookAtWeight(), 0.3f);
    Transform* hand = a.boneTransform(HumanBone::RightHand);
    ASSERT_NE(hand, nullptr);
    EXPECT_LT((hand->position() - right.transform().position()).magnitude(), 0.15f) << "the hand reaches the grip";
    ik.ikActive = false;
    step();
    EXPECT_FLOAT_EQ(a.ikPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_FLOAT_EQ(a.lookAtWeight(), 0);
    EXPECT_FLOAT_EQ(a.ikPositionWeight(AvatarIKGoal::LeftHand), 1) << "the left hand's weights are not written when off";
}

TEST_F(PlayerTest, WhileAimingTheAimBlockerTurnsTheSoldierTowardTheLookPointButNeverTipsHim) {
    inputControl().setEnabled(false);  // its own look step is tested with the input
    holder->transform().setRotation(Quaternion::euler(30, 60, 0));  // looking down and to the right
    states().Aiming = true;
    step(60);
    EXPECT_GT(playerYaw(), 40.0f);
    EXPECT_NEAR(Vector3::angle(player->transform().up(), Vector3::up()), 0.0f, 0.01f) << "still upright";
}

TEST_F(PlayerTest, EachOneShotPlaysOnlyWhileItsSwitchIsOn) {
    AudioControl& audio = part<AudioControl>();
    auto clip = [](const char* name) { return AudioClip::make(name, 22050, 1, std::vector<std::int16_t>(22050, 500)); };
    audio.TakeCoverSFX = clip("cover");
    audio.vaultSFX = clip("vault");
    audio.reloadSFX = clip("reload");
    audio.breathe2 = clip("breath");
    struct Case {
        const char* operation;
        const char* clip;
        bool AudioControl::*toggle;
    };
    const Case cases[] = {{"PlaySFX", "cover", &AudioControl::MovementSounds},
                          {"VaultSFX", "vault", &AudioControl::MovementSounds},
                          {"ReloadSFX", "reload", &AudioControl::WeaponSounds},
                          {"BreathSFX2", "breath", &AudioControl::BreathingSounds}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            audio.*c.toggle = on;
            audio.invoke(c.operation, 0);  // as an animation event calls it
            step();
            EXPECT_EQ(audioDevice.playingCount(c.clip) > 0, on) << c.operation << " with its switch " << on;
            step(90);  // let it play out
        }
    }
    audio.BreathingSounds = true;
    audio.BreathSFX2();
    EXPECT_EQ(audioDevice.playingCount("breath"), 2) << "on the character's source and at his position";
}

TEST_F(PlayerTest, TheLimitersAngleIsZeroOnlyWhileTheSoldierAlreadyFacesTheAimsHeading) {
    cover().setEnabled(false);
    part<CompassDirectioninf>().setEnabled(false);
    inputControl().setEnabled(false);
    // The camera looks 30 degrees down; the aim (its right plus its forward) then points down too,
    // so the angle to it counts the pitch as well once the heading differs at all.
    holder->transform().setRotation(Quaternion::euler(30, -45, 0));
    const Transform& view = camera->transform();
    const Vector3 aim = view.right() + view.forward();
    const float heading = std::atan2(aim.x, aim.z) * 180.0f / 3.14159265f;
    // Facing within a few degrees of it, this frame's step toward it (a thirtieth of the way at 60
    // frames a second) is too small to be a turn: he already faces it.
    struct Case {
        float off;  // degrees the soldier faces right of the aim's heading
        bool zero;
    };
    for (Case c : {Case{0.0f, true}, Case{0.05f, true}, Case{-3.0f, true}, Case{10.0f, false}, Case{-10.0f, false}}) {
        player->transform().setRotation(Quaternion::euler(0, heading + c.off, 0));
        step();
        const float turn = part<Limiter>().Turn;
        if (c.zero) {
            EXPECT_EQ(turn, 0.0f) << "facing the aim's heading " << c.off << " degrees off";
        } else {
            EXPECT_NEAR(std::fabs(turn), Vector3::angle(player->transform().forward(), aim), 0.01f) << c.off;
            EXPECT_GT(std::fabs(turn), 21.0f) << "the angle counts the aim's pitch";
            EXPECT_EQ(turn > 0, c.off < 0) << "positive when the aim lies to his right";
        }
    }
}
