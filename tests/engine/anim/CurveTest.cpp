// Clip curves write float parameters while their state plays, blended across cross-fades and layers.
#include "AnimFixture.h"

using namespace animtest;

namespace {
// Checks that clip curves drive float parameters, by stepping an animator through frames and
// reading the parameter back. The fixture registers its clips first, because the controllers built
// later refer to them by name. Each test joins the shared parameter JSON to its own layers,
// advances time and compares getFloat with the value worked out from the curve, the fade progress
// or the layer weight. A flag or weight change shows in the curve-driven values only after a
// further step, so the order is set, step, read.
struct CurveFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        // A tent-shaped curve over a 1 s clip that plays once.
        addClip({"Tent", 1, false, {{"Chest", {0, 0, 0}}}, {}, {curve("Free", {{0, 0}, {0.5f, 1}, {1, 0}})}});
        // A single key makes the curve a constant 1, so the expected values do not depend on how
        // far the loop has run.
        addClip({"Flat", 1, true, {{"Chest", {0, 0, 0}}}, {}, {curve("Free", {{0, 1}})}});
        addClip({"Plain", 1, true, {{"Chest", {0, 0, 0}}}});
        addClip({"Busy", 1, true, {{"Chest", {0, 0, 0}}}, {}, {curve("Action", {{0, 1}})}});
    }
};
// A fragment, not a whole document: it ends in a comma and has to sit between the controller's
// name and its layers. The default of 0.2 differs from both 0 and 1, so a fall back to the default
// cannot be mistaken for an unwritten or a fully driven parameter.
const char* kCurveParams = R"("parameters": [{"name": "Free", "kind": "float", "default": 0.2},
                                        {"name": "Action", "kind": "float"}, {"name": "Go", "kind": "bool"}],)";
}  // namespace

TEST_F(CurveFixture, ACurveGivesItsValueAtTheStatesNormalisedTime) {
    Animator& a = useController(std::string(R"({"controller": "C", )") + kCurveParams +
                                R"("layers": [{"name": "Base", "states": [{"name": "T", "clip": "Tent"}]}]})");
    struct Point { float seconds; float expected; };
    const Point points[] = {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    float elapsed = 0;
    for (const Point& p : points) {
        // The points are absolute times, so only the difference is stepped: 0.25 s each up to 1.0,
        // then 0.5 s.
        seconds(p.seconds - elapsed);
        elapsed = p.seconds;
        const float t = a.currentState(0).normalizedTime;
        EXPECT_NEAR(t, p.seconds, 0.02f);
        // The clip plays once but its normalised time runs on, so 1.5 is held at 1, where the tent
        // is back at 0.
        const float fraction = std::min(t, 1.0f);
        const float tent = fraction < 0.5f ? 2 * fraction : 2 * (1 - fraction);
        // The tight check uses the time the animator really reached. The next one uses the planned
        // time and is looser: the tent's slope is 2, so a time error of 0.02 becomes a value error
        // of 0.04.
        EXPECT_NEAR(a.getFloat("Free"), tent, 1e-4f) << "at " << p.seconds << " s";
        EXPECT_NEAR(a.getFloat("Free"), p.expected, 0.04f) << "at " << p.seconds << " s";
    }
}

TEST_F(CurveFixture, DuringACrossFadeTheCurveBlendsFromTheDefaultOfAStateWithoutIt) {
    Animator& a = useController(std::string(R"({"controller": "C", )") + kCurveParams +
        R"("layers": [{"name": "Base", "states": [
            {"name": "Plain", "clip": "Plain", "transitions": [{"to": "Flat", "when": "Go", "duration": 0.5}]},
            {"name": "Flat", "clip": "Flat"}]}]})");
    frames(2);
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 0.2f) << "a state without the curve gives the parameter's default";
    a.setBool("Go", true);
    frames(1);  // the fade starts this frame with progress 0
    for (int step = 1; step <= 5; ++step) {
        frames(6);  // 0.1 s
        const float progress = std::min(1.0f, static_cast<float>(step) * 0.1f / 0.5f);
        // At step 2 the progress is 0.2 / 0.5 = 0.4, which gives 0.2 + 0.8 * 0.4 = 0.52.
        EXPECT_NEAR(a.getFloat("Free"), 0.2f + (1.0f - 0.2f) * progress, 0.02f) << "after " << step * 0.1f << " s";
    }
    // Two spare frames, so that rounding in the summed frame times cannot leave the fade just
    // short of its end when the exact value is compared.
    frames(2);
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 1.0f);
    EXPECT_FALSE(a.isInTransition(0));
}

TEST_F(CurveFixture, ACurveOwnedByAnUpperLayerFollowsItsWeightAndLeavesOtherCurvesAlone) {
    Animator& a = useController(std::string(R"({"controller": "C", )") + kCurveParams +
        R"("layers": [
           {"name": "Base", "states": [{"name": "T", "clip": "Flat"}]},
           {"name": "Arms", "weight": 0.5, "states": [
              {"name": "Empty", "transitions": [{"to": "Busy", "when": "Go", "duration": 0}]},
              {"name": "Busy", "clip": "Busy", "transitions": [{"to": "Empty", "when": "!Go", "duration": 0}]}]}]})");
    // Go is still false, so the upper layer rests in its first state, Empty, and only the base
    // layer's curve has an effect.
    frames(2);
    EXPECT_FLOAT_EQ(a.getFloat("Action"), 0.0f);
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 1.0f);
    a.setBool("Go", true);
    frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("Action"), 0.5f) << "scaled by the layer's weight";
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 1.0f) << "the base layer's curve is not the arms layer's business";
    a.setLayerWeight(1, 1);
    frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("Action"), 1.0f);
    // The layer keeps its full weight here; Action drops to 0 because the state now playing has no
    // clip.
    a.setBool("Go", false);
    frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("Action"), 0.0f) << "an empty state gives the layer no say";
}

TEST_F(CurveFixture, ACodeWriteToACurveParameterIsOverwrittenByTheNextFrame) {
    Animator& a = useController(std::string(R"({"controller": "C", )") + kCurveParams +
                                R"("layers": [{"name": "Base", "states": [{"name": "T", "clip": "Flat"}]}]})");
    frames(1);
    a.setFloat("Free", 7);
    // The write can be read back at once; it is the next animator step that puts the curve's value
    // over it.
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 7);
    frames(1);
    EXPECT_FLOAT_EQ(a.getFloat("Free"), 1);
    EXPECT_TRUE(a.controller()->parameters[a.parameterIndex("Free")].drivenByCurve);
    EXPECT_FALSE(a.controller()->parameters[a.parameterIndex("Go")].drivenByCurve);
}
