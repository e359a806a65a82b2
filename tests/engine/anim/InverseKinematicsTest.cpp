// The inverse-kinematics pass: delivered to the object's components per IK layer; the goals they set
// pull the hands and turn the head, every frame, from the freshly animated pose.
#include "AnimFixture.h"

using namespace animtest;

namespace {

// Exercises the inverse-kinematics pass through a probe component that logs each callback and
// hands its goals to the animator from inside it. A test fills in the probe's fields, steps a
// frame and then reads bone positions and rotations from the skeleton. Goals live in the animator,
// not in the probe, so they outlast a callback that writes nothing. Field changes therefore take
// effect only when a frame runs while the probe is active.
struct IkProbe : Component {
    Animator* animator = nullptr;
    std::vector<int> layers;
    // When false, the callback still logs its layer but writes no goal, which leaves the animator
    // with whatever was set before.
    bool active = true;
    Vector3 handGoal;
    Quaternion handRotation;
    float rotationWeight = 0;
    float lookWeight = 0;
    Vector3 lookTarget;
    void onInverseKinematics(int layer) override {
        layers.push_back(layer);
        if (!active) return;
        // The layer number is not looked at, so the same goals are written on both IK layers in
        // every frame.
        animator->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
        animator->setIKPosition(AvatarIKGoal::RightHand, handGoal);
        animator->setIKRotationWeight(AvatarIKGoal::RightHand, rotationWeight);
        animator->setIKRotation(AvatarIKGoal::RightHand, handRotation);
        animator->setLookAtWeight(lookWeight);
        animator->setLookAtPosition(lookTarget);
    }
};

struct IkFixture : AnimFixture {
    IkProbe* probe = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Stand", 1, true, {{"Chest", {0, 0, 0}}, {"RightUpperArm", {0, 0, 5}}}});
        // Layer 1 has the pass but an empty state, and layer 2 has no pass. The expected log of 0
        // and 1 thus shows that the flag decides, not whether a clip is playing.
        useController(R"({"controller": "K", "layers": [
            {"name": "Base", "ikPass": true, "states": [{"name": "Stand", "clip": "Stand"}]},
            {"name": "Arms", "ikPass": true, "states": [{"name": "Empty"}]},
            {"name": "NoIk", "states": [{"name": "Empty"}]}]})");
        probe = &hero->addComponent<IkProbe>();
        probe->animator = animator;
    }
    Vector3 rightHand() { return find("RightHand").position(); }
    Vector3 shoulder() { return find("RightUpperArm").position(); }
};

}  // namespace

TEST_F(IkFixture, ThePassReachesEveryComponentOncePerIkLayer) {
    struct Other : Component {
        int calls = 0;
        void onInverseKinematics(int) override { ++calls; }
    };
    Other& other = hero->addComponent<Other>();
    // A second component of the same type on the same object: the enabled one must be called and
    // the disabled one skipped.
    Other& disabled = hero->addComponent<Other>();
    disabled.setEnabled(false);
    probe->active = false;
    frames(3);
    EXPECT_EQ(probe->layers, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // Three frames times two IK layers.
    EXPECT_EQ(other.calls, 6);
    EXPECT_EQ(disabled.calls, 0);
}

TEST_F(IkFixture, AHandGoalWithinReachIsMetExactly) {
    probe->handGoal = {0.2f, 1.3f, 0.4f};  // 0.45 from the shoulder; the arm is 0.6 long
    frames(1);
    EXPECT_LT(Vector3::distance(rightHand(), probe->handGoal), 1e-3f);
    // The arm keeps its segment lengths.
    EXPECT_NEAR(Vector3::distance(shoulder(), find("RightLowerArm").position()), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::distance(find("RightLowerArm").position(), rightHand()), 0.3f, 1e-4f);
    // Every frame starts from the animated pose, so the result does not drift.
    frames(30);
    // The same tolerance after 30 more frames: if each solve started from the previous result,
    // small errors would pile up here.
    EXPECT_LT(Vector3::distance(rightHand(), probe->handGoal), 1e-3f);
}

TEST_F(IkFixture, AGoalOutOfReachStretchesTheArmTowardsIt) {
    // About 2 units ahead, far beyond the arm's 0.6, so the elbow has to straighten and only the
    // direction can be met.
    probe->handGoal = {0.2f, 1.5f, 2.0f};
    frames(1);
    const Vector3 toHand = rightHand() - shoulder();
    EXPECT_NEAR(toHand.magnitude(), 0.6f, 1e-3f);
    // The angle is measured at the shoulder after the step, so both vectors start from the same
    // posed joint.
    EXPECT_LT(Vector3::angle(toHand, probe->handGoal - shoulder()), 0.5f);
}

TEST_F(IkFixture, RotationGoalAndLookAtTurnTheHandAndTheHead) {
    probe->handGoal = {0.3f, 1.2f, 0.3f};
    probe->handRotation = Quaternion::euler(0, 0, 90);
    probe->rotationWeight = 1;
    probe->lookWeight = 1;
    probe->lookTarget = {2, 1.8f, 3};
    frames(1);
    EXPECT_LT(Quaternion::angle(find("RightHand").rotation(), probe->handRotation), 0.1f);
    // Held by reference, so after the second step below it reads the new pose without another
    // lookup.
    const Transform& head = find("Head");
    EXPECT_LT(Vector3::angle(head.rotation() * Vector3::forward(), probe->lookTarget - head.position()), 0.5f);

    probe->lookWeight = 0.5f;
    frames(1);
    // The angle still left between the head's forward and the target at half weight.
    const float half = Vector3::angle(head.rotation() * Vector3::forward(), probe->lookTarget - head.position());
    // World forward stands for the head before any look-at turn. If the full angle were 30
    // degrees, weight 0.5 would have to leave about 15.
    const float full = Vector3::angle(Vector3::forward(), probe->lookTarget - head.position());
    EXPECT_NEAR(half, full * 0.5f, 1.0f);
}

TEST_F(IkFixture, GoalsPersistUntilChangedAndWeightZeroLeavesTheAnimatedPose) {
    // The first frame runs before any goal exists, which records the purely animated hand position
    // for the last comparison.
    probe->active = false;
    frames(1);
    const Vector3 animated = rightHand();
    probe->active = true;
    probe->handGoal = {0.2f, 1.3f, 0.4f};
    frames(1);
    probe->active = false;  // stops writing; the goal it set stays
    frames(5);
    EXPECT_LT(Vector3::distance(rightHand(), probe->handGoal), 1e-3f);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    // Set from outside the callback. This holds only because the probe is inactive; an active one
    // would write the weight back to 1 during the next frame.
    animator->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    frames(1);
    EXPECT_LT(Vector3::distance(rightHand(), animated), 1e-5f);
}
