// Match target: the character is moved so that a body point reaches a world position by the stop time.
#include "AnimFixture.h"

using namespace animtest;

namespace {

// Asks for the match every frame from its update, as the game's parkour code does.
struct Matcher : Component {
    Animator* animator = nullptr;
    Vector3 goal;
    Quaternion goalRotation;
    MatchTargetWeights weights;
    float start = 0.1f, stop = 0.4f;
    bool enabledMatch = true;
    void onUpdate() override {
        if (enabledMatch && animator->isInState(0, "Vault") && !animator->isInTransition(0))
            animator->matchTarget(goal, goalRotation, AvatarTarget::LeftHand, weights, start, stop);
    }
};

struct MatchFixture : AnimFixture {
    Matcher* matcher = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Vault", 1, false, {{"Chest", {0, 0, 0}}, {"LeftUpperArm", {-30, 0, 0}}}, {}, {}, {0, 0, 1}});
        addClip({"Stand", 1, true, {{"Chest", {0, 0, 0}}}});
        useController(R"({"controller": "M", "parameters": [{"name": "Leave", "kind": "bool"}],
          "layers": [{"name": "Base", "states": [
             {"name": "Vault", "clip": "Vault", "transitions": [{"to": "Stand", "when": "Leave", "duration": 0}]},
             {"name": "Stand", "clip": "Stand"}]}]})");
        matcher = &hero->addComponent<Matcher>();
        matcher->animator = animator;
        matcher->goal = {0.5f, 1.3f, 2.0f};
    }
    Vector3 hand() { return find("LeftHandPoint").position(); }
    // Runs frames until the state's time reaches `t`; returns the hand's distance to the goal then.
    float runUntil(float t) {
        while (animator->currentState(0).normalizedTime < t - 1e-6f) frames(1);
        return Vector3::distance(hand(), matcher->goal);
    }
};

}  // namespace

TEST_F(MatchFixture, TheBodyPointReachesTheGoalAtTheStopTime) {
    frames(1);
    const Vector3 handAtStart = hand();
    runUntil(0.09f);
    EXPECT_NEAR(hand().x, handAtStart.x, 1e-4f) << "nothing is corrected before the start time";
    float last = runUntil(0.1f);
    for (float t = 0.15f; t < 0.4f; t += 0.05f) {
        const float d = runUntil(t);
        EXPECT_LT(d, last) << "at normalised time " << t;
        EXPECT_GT(d, 1e-3f) << "already there at " << t << ": the gap should close over the window";
        last = d;
    }
    EXPECT_LT(runUntil(0.4f), 1e-3f);
    EXPECT_FALSE(animator->isMatchingTarget());

    // Afterwards the clip's own motion carries on and repeated requests change nothing.
    const Vector3 atStop = hero->transform().position();
    seconds(0.2f);
    EXPECT_NEAR(hero->transform().position().z - atStop.z, 0.2f, 0.02f);
    EXPECT_NEAR(hero->transform().position().x, atStop.x, 1e-5f);
}

TEST_F(MatchFixture, PositionWeightsLeaveTheUnweightedAxesToTheAnimation) {
    matcher->weights.position = {1, 0, 1};
    frames(1);
    const float handY = hand().y;
    runUntil(0.4f);
    EXPECT_NEAR(hand().x, matcher->goal.x, 1e-3f);
    EXPECT_NEAR(hand().z, matcher->goal.z, 1e-3f);
    EXPECT_NEAR(hand().y, handY, 1e-4f);
}

TEST_F(MatchFixture, RotationWeightTurnsTheCharacterSoThePointFacesTheGoalRotation) {
    matcher->goalRotation = Quaternion::euler(0, 90, 0);
    matcher->weights.rotation = 1;
    runUntil(0.4f);
    EXPECT_LT(Vector3::distance(hand(), matcher->goal), 1e-3f);
    // The hand's rest rotation plus the clip's arm swing: compare the hand with the goal directly.
    EXPECT_LT(Quaternion::angle(find("LeftHandPoint").rotation(), matcher->goalRotation), 0.5f);
}

TEST_F(MatchFixture, LeavingTheStateEndsTheMatchUnfinished) {
    runUntil(0.2f);
    ASSERT_TRUE(animator->isMatchingTarget());
    animator->setBool("Leave", true);
    frames(1);
    EXPECT_FALSE(animator->isMatchingTarget());
    EXPECT_GT(Vector3::distance(hand(), matcher->goal), 0.05f);
}

TEST_F(MatchFixture, InterruptingWithCompletionJumpsToTheGoal) {
    runUntil(0.2f);
    animator->interruptMatchTarget(true);
    EXPECT_FALSE(animator->isMatchingTarget());
    EXPECT_LT(Vector3::distance(hand(), matcher->goal), 1e-3f);
    matcher->enabledMatch = false;
}
