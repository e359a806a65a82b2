// Blend trees and root motion: clip velocities blended over two floats move the character, through
// its transform or through the root-motion hook (as a character controller is driven).
#include "AnimFixture.h"

#include "engine/anim/detail/AnimatorState.h"

using namespace animtest;

namespace {

// The tests follow a blend from its parameters to the character's movement. Two of them call the
// weight function directly with hand-built motions; the rest play made-to-order clips through a
// real controller, where the SPD and DIR floats choose the weights, the weights mix the clips'
// root velocities, and the result moves the transform or goes to the hook. Each clip has a
// constant velocity and frames last 1/60 second, so the expected distances are plain products.
struct BlendFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Idle", 1, true, {{"Chest", {0, 0, 0}}}});
        addClip({"Walk", 1, true, {{"Chest", {10, 0, 0}}}, {}, {}, {0, 0, 1.5f}});
        // At half the length of Walk, this clip makes a blend of the two show a length of its own.
        addClip({"Run", 0.5f, true, {{"Chest", {20, 0, 0}}}, {}, {}, {0, 0, 4}});
        addClip({"Back", 1, true, {{"Chest", {-10, 0, 0}}}, {}, {}, {0, 0, -1}});
        addClip({"Left", 1, true, {{"Chest", {0, 0, 10}}}, {}, {}, {-1.2f, 0, 0}});
        addClip({"Right", 1, true, {{"Chest", {0, 0, -10}}}, {}, {}, {1.2f, 0, 0}});
        // The last value is a turn rate in degrees per second; this clip turns on the spot.
        addClip({"TurnRight", 1, true, {{"Chest", {0, 0, 0}}}, {}, {}, {}, 90});
    }
    // DIR is the horizontal axis and SPD the vertical one, so each "at" pair reads direction
    // first. Spin is entered without a fade and has no transition out, so a test that sets the
    // flag stays there.
    Animator& locomotion() {
        return useController(R"({"controller": "Move",
          "parameters": [{"name": "SPD", "kind": "float"}, {"name": "DIR", "kind": "float"}, {"name": "Spin", "kind": "bool"}],
          "layers": [{"name": "Base", "states": [
            {"name": "Move", "blend2d": {"x": "DIR", "y": "SPD", "children": [
               {"clip": "Idle", "at": [0, 0]}, {"clip": "Walk", "at": [0, 1]}, {"clip": "Run", "at": [0, 2]},
               {"clip": "Back", "at": [0, -1]}, {"clip": "Left", "at": [-1, 0]}, {"clip": "Right", "at": [1, 0]}]},
             "transitions": [{"to": "Spin", "when": "Spin", "duration": 0}]},
            {"name": "Spin", "clip": "TurnRight"}]}]})");
    }
};

// Stands in for a character controller: accumulates what it is asked to move.
struct FakeController : Component {
    Vector3 moved;
    // Counting the calls shows whether the hook ran at all, which a distance of zero could not.
    int moves = 0;
    void move(const Vector3& d) {
        moved += d;
        ++moves;
    }
};

}  // namespace

TEST(BlendWeights, OneDimensionalBlendsShareBetweenTheNeighbouringThresholds) {
    MotionDef m;
    m.kind = MotionKind::Blend1D;
    // An index into the list of parameter values handed to motionWeights, not a value.
    m.parameterX = 0;
    auto clip = std::make_shared<const AnimationClip>();
    // The gaps are unequal, 1 and 2, so a blend that ignored the spacing of the thresholds would
    // be caught.
    for (float t : {-1.0f, 0.0f, 2.0f}) m.children.push_back({clip, {t, 0}, {}, {}});
    struct Case { float value; std::vector<float> weights; };
    // At 0.5 the value is a quarter of the way from 0 to 2, so the upper child gets 0.25 and the
    // lower 0.75. Values beyond either end give the end child everything.
    const Case cases[] = {{-5, {1, 0, 0}}, {-1, {1, 0, 0}}, {-0.5f, {0.5f, 0.5f, 0}}, {0, {0, 1, 0}},
                          {0.5f, {0, 0.75f, 0.25f}}, {2, {0, 0, 1}}, {9, {0, 0, 1}}};
    // Sized beforehand to one weight per child; the same vector is reused, so each call has to
    // overwrite old weights.
    std::vector<float> w(3);
    for (const Case& c : cases) {
        detail::motionWeights(m, {c.value}, w);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << "value " << c.value << " child " << i;
    }
}

TEST(BlendWeights, TwoDimensionalBlendsGiveEachChildAllTheWeightAtItsOwnPosition) {
    MotionDef m;
    m.kind = MotionKind::Blend2D;
    m.parameterX = 0;
    m.parameterY = 1;
    auto clip = std::make_shared<const AnimationClip>();
    const Vector2 at[] = {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {-1, 0}, {1, 0}};
    for (Vector2 p : at) m.children.push_back({clip, p, {}, {}});
    // One over the spread of the positions on each axis: x runs from -1 to 1, y from -1 to 2.
    m.axisScale = {0.5f, 1.0f / 3.0f};
    std::vector<float> w(6);
    for (int i = 0; i < 6; ++i) {
        detail::motionWeights(m, {at[i].x, at[i].y}, w);
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(w[j], i == j ? 1.0f : 0.0f, 1e-5f) << "at child " << i << ", child " << j;
    }
    detail::motionWeights(m, {0, 0.5f}, w);  // half-way between idle and walk
    EXPECT_NEAR(w[0], 0.5f, 1e-5f);
    EXPECT_NEAR(w[1], 0.5f, 1e-5f);
    detail::motionWeights(m, {0.5f, 0.5f}, w);  // a diagonal: shared, never negative, sums to 1
    float sum = 0;
    for (float x : w) {
        EXPECT_GE(x, 0);
        sum += x;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    // Walk and Right are the moving clips nearest to this point, so both must take a real share.
    EXPECT_GT(w[1], 0.1f);
    EXPECT_GT(w[5], 0.1f);
}

TEST_F(BlendFixture, TheBlendedClipVelocitiesMoveTheCharacterAlongItsFacing) {
    Animator& a = locomotion();
    struct Case { float spd, dir, yaw; Vector3 perSecond; };
    const Case cases[] = {
        {1, 0, 0, {0, 0, 1.5f}},     // walk
        {2, 0, 0, {0, 0, 4}},        // run
        {0.5f, 0, 0, {0, 0, 0.75f}}, // half-way to walking
        {-1, 0, 0, {0, 0, -1}},      // backwards
        {0, 1, 0, {1.2f, 0, 0}},     // strafe right
        {1, 0, 90, {1.5f, 0, 0}},    // walking while facing +X
        {0, 0, 0, {0, 0, 0}},        // idle
    };
    for (const Case& c : cases) {
        // Position and facing start afresh for each case, but the animator plays on from the last
        // one. The new floats therefore have to act at once for the distance to come out right.
        hero->transform().setPosition({0, 0, 0});
        hero->transform().setEulerAngles({0, c.yaw, 0});
        a.setFloat("SPD", c.spd);
        a.setFloat("DIR", c.dir);
        seconds(1.0f);
        const Vector3 p = hero->transform().position();
        EXPECT_NEAR(p.x, c.perSecond.x, 0.02f) << "SPD " << c.spd << " DIR " << c.dir << " yaw " << c.yaw;
        EXPECT_NEAR(p.y, c.perSecond.y, 0.02f);
        EXPECT_NEAR(p.z, c.perSecond.z, 0.02f) << "SPD " << c.spd << " DIR " << c.dir << " yaw " << c.yaw;
    }
}

TEST_F(BlendFixture, RootMotionGoesThroughTheHookToACharacterController) {
    Animator& a = locomotion();
    FakeController& controller = hero->addComponent<FakeController>();
    Quaternion turned;
    // The hook refers to locals of this test, so frames may run only while they exist.
    a.rootMotionSink = [&](const Vector3& delta, const Quaternion& rotation) {
        controller.move(delta);
        // The newest turn is multiplied on the left, which adds up the per-frame turns into one
        // rotation.
        turned = rotation * turned;
    };
    a.setFloat("SPD", 1);
    seconds(2.0f);
    // 1.5 a second for two seconds gives 3.
    EXPECT_NEAR(controller.moved.z, 3.0f, 0.03f);
    // One call for each of the 120 frames.
    EXPECT_EQ(controller.moves, 120);
    EXPECT_EQ(hero->transform().position(), Vector3::zero()) << "with a hook the transform is the hook's business";

    a.setBool("Spin", true);
    a.setFloat("SPD", 0);
    seconds(1.0f);
    // The tolerance of 1.5 degrees is what a rate of 90 a second turns in one frame.
    EXPECT_NEAR(Quaternion::angle(turned, Quaternion::euler(0, 90, 0)), 0.0f, 1.5f);

    a.applyRootMotion = false;
    const int before = controller.moves;
    seconds(0.5f);
    // Switching root motion off stops the calls altogether, rather than passing on zero movement.
    EXPECT_EQ(controller.moves, before);
}

TEST_F(BlendFixture, ABlendTreesLengthIsTheWeightedLengthOfItsClips) {
    Animator& a = locomotion();
    a.setFloat("SPD", 1.5f);  // half walk (1 s), half run (0.5 s)
    frames(1);
    // Half of 1 second plus half of 0.5 gives 0.75.
    EXPECT_NEAR(a.currentState(0).length, 0.75f, 1e-4f);
}
