// The game's clips on the game's rig: well formed, carrying the curves the game reads, and posed so
// that they read at a glance (feet on the ground while walking, hands up at the sights when aiming,
// on the ground when dead ...).
#include "RigFixture.h"

#include <algorithm>

using namespace rigtest;

namespace {

// Shows any clip at any normalised time on a rig standing at the origin.
struct PoseFixture : RigFixture {
    GameObject* root = nullptr;
    HumanoidRig* rig = nullptr;
    Animator* animator = nullptr;

    // Builds a controller whose one layer has a state for each humanoid clip, named after the clip
    // and without transitions, so that show() can jump to any pose by clip name. The six float
    // parameters are declared because curve() reads the clips' curves back through parameters of
    // the same names.
    void SetUp() override {
        RigFixture::SetUp();
        root = &soldier();
        rig = root->getComponent<HumanoidRig>();
        std::string states;
        for (const auto& name : anim->clips().names()) {
            // rfind with position 0 is a starts-with test. Clips whose names begin with "Gate" are
            // left out because they do not animate the soldier's bones.
            if (name.rfind("Gate", 0) == 0) continue;
            // The comma goes in front of an entry only once the list holds something, so the first
            // clip gives {"name": "Idle", "clip": "Idle"} and the next one ,{"name": ...}, which
            // keeps the array valid JSON.
            states += std::string(states.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "clip": ")" + name + "\"}";
        }
        auto controller = AnimatorController::parse(
            R"({"controller": "Every clip", "parameters": [{"name": "ParkourState", "kind": "float"},
                {"name": "BZWep", "kind": "float"}, {"name": "FireFree", "kind": "float"}, {"name": "ColY", "kind": "float"},
                {"name": "ColH", "kind": "float"}, {"name": "ColOff", "kind": "float"}],
                "layers": [{"name": "Base", "states": [)" + states + "]}]}",
            "every-clip", anim->clips());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with the
        // animator pointer still null.
        ASSERT_EQ(controller->problemCount, 0);
        animator = &root->addComponent<Animator>();
        animator->setAvatar(HumanoidRig::avatar());
        animator->setController(controller);
        // The root has to stay at the origin and unturned: the tests compare world positions with
        // fixed heights and distances, and root motion would add the clip's travel to them.
        animator->applyRootMotion = false;
    }
    void show(const std::string& clip, float normalizedTime) {
        // An ASSERT here returns from show() only. The calling test carries on, and its later
        // checks would then see the pose left by the previous clip, so read this failure first.
        ASSERT_TRUE(animator->play(clip, 0, normalizedTime)) << clip;
        // A step of zero seconds writes the pose and the curve values for exactly the requested
        // time, without advancing the clip.
        animator->evaluate(0);
    }
    Vector3 at(HumanBone b) { return rig->bone(b)->position(); }
    float lowestSole() { return std::min(rig->leftFootPoint()->position().y, rig->rightFootPoint()->position().y); }
    // Goes through show() because a curve's value is only visible as the animator parameter it
    // drives. As a side effect the rig is left in that pose.
    float curve(const std::string& clip, const std::string& param, float t) {
        show(clip, t);
        return animator->getFloat(param);
    }
};

}  // namespace

TEST_F(PoseFixture, EveryClipIsWellFormedAndAnimatesTheWholeBody) {
    // RigFixture::SetUp resets the log counters before it adds the clips, so this covers errors
    // logged while loading the clips, building the rig and parsing the controller.
    EXPECT_EQ(Log::errorCount(), 0u);
    int humanoid = 0;
    for (const auto& name : anim->clips().names()) {
        auto clip = anim->clips().find(name);
        EXPECT_TRUE(clip->problem().empty()) << name;
        if (name.rfind("Gate", 0) == 0) continue;
        ++humanoid;
        // One track per human bone: a clip that left a bone out would not say where that bone
        // goes.
        EXPECT_EQ(clip->tracks.size(), static_cast<std::size_t>(kHumanBoneCount)) << name;
    }
    // Guards against a clip set that is empty or has shrunk, over which the loop above would pass
    // without checking much.
    EXPECT_GE(humanoid, 60);
}

TEST_F(PoseFixture, OnFootTheLowerSoleStaysOnTheGround) {
    struct Case { const char* clip; float highest; };  // running clips leave the ground between strides
    const Case cases[] = {{"Idle", 0.03f},          {"WalkForward", 0.05f},     {"WalkBackward", 0.05f},
                          {"StrafeLeft", 0.05f},    {"StrafeRight", 0.05f},     {"RunForward", 0.09f},
                          {"RunBackward", 0.09f},   {"RunStrafeLeft", 0.09f},   {"RunStrafeRight", 0.09f},
                          {"Sprint", 0.12f},        {"CoverStandIdle", 0.04f},  {"CoverStandMoveLeft", 0.06f},
                          {"CoverCrouchIdle", 0.05f}, {"CoverCrouchMoveRight", 0.07f}, {"CrouchIdle", 0.05f},
                          {"CrouchWalkForward", 0.07f}, {"Taunt", 0.04f},       {"AimRifle", 0.04f}};
    for (const Case& c : cases) {
        // Twenty even samples, 0, 0.05, 0.10 up to 0.95; time 1.0 itself is not sampled.
        for (int i = 0; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            show(c.clip, t);
            // The lower sole is what both limits are applied to. If it is above -0.05, neither
            // foot is deeper than that; if it is below the clip's limit, at least one foot is near
            // the ground while the other may swing freely.
            EXPECT_GT(lowestSole(), -0.05f) << c.clip << " at " << t << ": a foot sinks into the ground";
            EXPECT_LT(lowestSole(), c.highest) << c.clip << " at " << t << ": both feet are off the ground";
        }
    }
}

TEST_F(PoseFixture, WalkingAndRunningAlternateTheFeet) {
    for (const char* clip : {"WalkForward", "RunForward", "Sprint", "WalkBackward"}) {
        // Both extremes start on the failing side, so a clip passes only if its samples move them.
        // The left foot must lead by more than 0.3 at some sample and trail by more than 0.3 at
        // another: gaps running from 0.45 to -0.4 pass, while a limp from 0.45 to 0.1 fails the
        // second check.
        float most = -1, least = 1;
        for (int i = 0; i < 20; ++i) {
            show(clip, static_cast<float>(i) / 20.0f);
            const float ahead = rig->leftFootPoint()->position().z - rig->rightFootPoint()->position().z;
            most = std::max(most, ahead);
            least = std::min(least, ahead);
        }
        EXPECT_GT(most, 0.3f) << clip;
        EXPECT_LT(least, -0.3f) << clip;
    }
}

TEST_F(PoseFixture, CrouchesAreLowAndStandingIsTall) {
    for (const char* clip : {"CoverCrouchIdle", "CoverCrouchMoveLeft", "CrouchIdle", "CrouchWalkForward"}) {
        show(clip, 0.3f);
        // The crouch limit of 1.25 and the standing limit of 1.5 below leave a gap of 0.25, so no
        // head height can count as both.
        EXPECT_LT(at(HumanBone::Head).y, 1.25f) << clip;
        EXPECT_LT(at(HumanBone::Pelvis).y, 0.65f) << clip;
    }
    for (const char* clip : {"Idle", "CoverStandIdle", "AimPistol"}) {
        show(clip, 0.3f);
        EXPECT_GT(at(HumanBone::Head).y, 1.5f) << clip;
    }
}

TEST_F(PoseFixture, AimingHoldsBothHandsUpInFront) {
    for (const char* clip : {"AimPistol", "FirePistol", "AimRifle", "FireRifle", "EnemyAimRifleCentre", "EnemyShootPistolCentre"}) {
        show(clip, 0.5f);
        for (HumanBone hand : {HumanBone::LeftHand, HumanBone::RightHand}) {
            const Vector3 p = at(hand);
            EXPECT_GT(p.z, 0.2f) << clip << ": hand not in front";
            EXPECT_GT(p.y, 1.1f) << clip << ": hand too low";
            EXPECT_LT(p.y, 1.6f) << clip << ": hand too high";
            // Each hand is measured from the body's centre line at x = 0, so the two can be at
            // most 0.6 from each other.
            EXPECT_LT(std::fabs(p.x), 0.3f) << clip << ": hands apart";
        }
    }
    // The enemy's aim poses turn the chest towards their angle.
    show("EnemyAimRifleRight", 0.5f);
    // Turning the forward axis by the bone's world rotation gives a unit vector along which the
    // bone faces. An x above 0.5 means more than 30 degrees to the right, as sin 30 is 0.5; the
    // head's y above 0.3 means roughly 17 degrees or more upwards.
    EXPECT_GT((rig->bone(HumanBone::Chest)->rotation() * Vector3::forward()).x, 0.5f);
    show("EnemyAimRifleUp", 0.5f);
    EXPECT_GT((rig->bone(HumanBone::Head)->rotation() * Vector3::forward()).y, 0.3f);
}

TEST_F(PoseFixture, ReachesAndFallsGoWhereTheMoveNeedsThem) {
    show("Climb", 0.15f);
    EXPECT_GT(at(HumanBone::LeftHand).y, at(HumanBone::Head).y + 0.3f) << "climbing starts reaching up";
    show("LadderUp", 0.25f);
    EXPECT_GT(at(HumanBone::LeftHand).y, at(HumanBone::Head).y) << "a hand above the head on a ladder";
    show("Vault1", 0.15f);
    EXPECT_LT(at(HumanBone::LeftHand).y, at(HumanBone::Chest).y) << "the vaulting hand goes down onto the obstacle";
    EXPECT_GT(at(HumanBone::LeftHand).z, 0.3f);
    // Time 1.0 is the end of the fall, the pose a body is left in. Head and chest are both checked
    // so that a sitting or kneeling end does not pass.
    show("Dead", 1.0f);
    EXPECT_LT(at(HumanBone::Head).y, 0.4f) << "the dead lie on the ground";
    EXPECT_LT(at(HumanBone::Chest).y, 0.4f);
    show("SlideRHS", 0.35f);
    EXPECT_LT(at(HumanBone::Pelvis).y, 0.55f) << "sliding low";
    // The soldier faces +z from the origin, so the leading foot is the one with the larger z. The
    // left-hand slide must give the opposite order.
    EXPECT_GT(rig->rightFootPoint()->position().z, rig->leftFootPoint()->position().z) << "leading with the right foot";
    show("SlideLHS", 0.35f);
    EXPECT_GT(rig->leftFootPoint()->position().z, rig->rightFootPoint()->position().z) << "leading with the left foot";
    show("Punch", 0.35f);
    EXPECT_GT(at(HumanBone::RightHand).z, 0.5f) << "the jab reaches out";
}

TEST_F(PoseFixture, ClipsCarryTheCurvesTheGameReads) {
    for (const char* clip : {"Vault1", "Climb", "GetUp"}) {
        SCOPED_TRACE(clip);
        // The two ends are compared as exact values and the middle only against a threshold: the
        // curve starts at 1, is still above 0.8 halfway and has reached 0 at the last instant.
        EXPECT_FLOAT_EQ(curve(clip, "ParkourState", 0.0f), 1.0f) << "non-zero from the first frame";
        EXPECT_GT(curve(clip, "ParkourState", 0.5f), 0.8f) << "over 0.8: ends cover";
        EXPECT_FLOAT_EQ(curve(clip, "ParkourState", 1.0f), 0.0f);
        EXPECT_GT(curve(clip, "ColOff", 0.4f), 0.0f) << "capsule off over the obstacle";
        // ColOff has to be back at 0 by 0.95, before the clip ends.
        EXPECT_FLOAT_EQ(curve(clip, "ColOff", 0.95f), 0.0f) << "and back on to land";
        EXPECT_GT(curve(clip, "ColH", 0.5f), 0.5f);
        EXPECT_GT(curve(clip, "ColY", 0.5f), 0.3f);
    }
    for (const char* clip : {"SlideRHS", "SlideLHS"}) {
        // A slide keeps ParkourState in a band: above 0.1, yet below the 0.8 that the vault, climb
        // and get-up clips must exceed. Raising a slide's curve to 0.8 would make it look like one
        // of those moves.
        const float p = curve(clip, "ParkourState", 0.5f);
        EXPECT_GT(p, 0.1f) << clip << ": no cover exit trigger while sliding";
        EXPECT_LT(p, 0.8f) << clip << ": a slide must not end the cover it slides into";
    }
    EXPECT_GT(curve("LadderUp", "ParkourState", 0.3f), 0.05f);
    EXPECT_LT(curve("LadderUp", "ParkourState", 0.3f), 0.8f);
    for (const char* clip : {"ReloadPistol", "ReloadRifle", "SwitchWeapon"}) {
        // 0.05 is the level below which the controller test takes a reload or switch as finished.
        // The curve must reach it almost at once, at 0.02, still hold it at 0.85 and be 0 at the
        // end.
        EXPECT_GE(curve(clip, "BZWep", 0.02f), 0.05f) << clip;
        EXPECT_GE(curve(clip, "BZWep", 0.85f), 0.05f) << clip;
        EXPECT_FLOAT_EQ(curve(clip, "BZWep", 1.0f), 0.0f) << clip;
    }
    EXPECT_GT(curve("FireRifle", "FireFree", 0.5f), 0.5f);
    EXPECT_GT(curve("FirePistol", "FireFree", 0.5f), 0.5f);
    // Aiming and reloading must leave FireFree at zero, since a value above one half is what marks
    // a shot as released in the firing clips.
    EXPECT_FLOAT_EQ(curve("AimRifle", "FireFree", 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(curve("ReloadRifle", "FireFree", 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(curve("WalkForward", "ParkourState", 0.5f), 0.0f);
}

TEST_F(PoseFixture, ParkourRootMotionRisesAndTravelsAsFarAsTheObstaclesNeed) {
    struct Case { const char* clip; float minRise, maxRise, minAhead; };
    // Vault1's rise limits lie on either side of zero because it lands at the height it started
    // from; the other three must finish higher than they began.
    const Case cases[] = {{"Vault1", -0.05f, 0.05f, 2.0f}, {"Climb", 1.4f, 2.0f, 0.25f}, {"GetUp", 0.45f, 0.8f, 0.6f},
                          {"LadderTop", 0.5f, 1.0f, 0.4f}};
    for (const Case& c : cases) {
        auto clip = anim->clips().find(c.clip);
        Vector3 travel;
        float peak = 0;
        const int steps = 200;
        for (int i = 0; i < steps; ++i) {
            // Sums the root velocity over the clip by the midpoint rule: 200 slices sampled at
            // 0.0025, 0.0075 up to 0.9975, each weighted by length / 200 seconds. No animator is
            // involved, so this tests the clip data alone.
            const float f = (static_cast<float>(i) + 0.5f) / steps;
            travel += clip->rootVelocityAt(f) * (clip->length / steps);
            // The highest point is kept separately because the final height of a vault, close to
            // zero, says nothing about whether it rose on the way.
            peak = std::max(peak, travel.y);
        }
        EXPECT_GT(travel.y, c.minRise) << c.clip;
        EXPECT_LT(travel.y, c.maxRise) << c.clip;
        EXPECT_GT(travel.z, c.minAhead) << c.clip;
        if (std::string(c.clip) == "Vault1") {
            EXPECT_GT(peak, 0.4f) << "a vault goes up and over";
        }
    }
}
