// Parameters: damped floats, defaults, unknown names and kind mismatches.
#include "AnimFixture.h"

using namespace animtest;

namespace {
// Covers the animator's parameter store: defaults, damped writes and the handling of bad names,
// kinds and values. Each test loads this one controller with a float, a bool and a trigger, writes
// through the setters and reads the value back without stepping a frame. Damping therefore moves
// only by the time passed to setFloat.
const char* kParameterController = R"({"controller": "P",
  "parameters": [{"name": "SPD", "kind": "float", "default": 0.25}, {"name": "Aim", "kind": "bool", "default": true},
                 {"name": "Go", "kind": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Still"}]}]})";

struct ParameterFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        addClip({"Still", 1, true, {{"Chest", {0, 0, 0}}}});
    }
};
}  // namespace

TEST_F(ParameterFixture, ParametersStartAtTheirDefaults) {
    Animator& a = useController(kParameterController);
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), 0.25f);
    EXPECT_TRUE(a.getBool("Aim"));
    EXPECT_FALSE(a.isTriggerSet("Go"));
    // Both values are moved off their defaults first, or the reset would have nothing to prove.
    a.setFloat("SPD", 3);
    a.setBool("Aim", false);
    a.resetToDefaults();
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), 0.25f);
    EXPECT_TRUE(a.getBool("Aim"));
}

TEST_F(ParameterFixture, ADampedFloatApproachesItsValueOverTheDampingTime) {
    Animator& a = useController(kParameterController);
    a.setFloat("SPD", 0);
    float previous = 0;
    float afterDampTime = 0;
    for (int frame = 1; frame <= 60; ++frame) {  // one second at 60 frames per second
        // The damped form takes the target, the damping time and the elapsed time. It moves only
        // part of the way per call, so it has to be called every frame.
        a.setFloat("SPD", 1.0f, 0.1f, kFrame);
        const float v = a.getFloat("SPD");
        // Together with the next check this demands a steady rise with no overshoot.
        EXPECT_GE(v, previous) << "frame " << frame;
        EXPECT_LE(v, 1.0f + 1e-4f) << "frame " << frame;
        previous = v;
        // Six frames of 1/60 s make 0.1 s, exactly the damping time.
        if (frame == 6) afterDampTime = v;
    }
    EXPECT_GT(a.getFloat("SPD") , 0.999f);
    EXPECT_GT(afterDampTime, 0.3f);  // well on its way after one damping time
    EXPECT_LT(afterDampTime, 0.9f);  // but not there yet: it is damped, not set

    // A longer damping time is slower; no time passing changes nothing; damping 0 sets at once.
    a.setFloat("SPD", 0);
    a.setFloat("SPD", 1.0f, 0.5f, kFrame);
    const float slow = a.getFloat("SPD");
    a.setFloat("SPD", 0);
    a.setFloat("SPD", 1.0f, 0.1f, kFrame);
    EXPECT_LT(slow, a.getFloat("SPD"));
    const float held = a.getFloat("SPD");
    // A distant target with zero elapsed time: the value must hold instead of jumping or dividing
    // by zero.
    a.setFloat("SPD", 5.0f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), held);
    a.setFloat("SPD", -2.0f, 0.0f, kFrame);
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), -2.0f);
}

TEST_F(ParameterFixture, UnknownNamesAndWrongKindsAreReportedOnceAndIgnored) {
    Animator& a = useController(kParameterController);
    // Clears whatever was counted during setup, so the exact counts below belong to this test.
    Log::resetCounters();
    a.setFloat("Nope", 1);
    a.setFloat("Nope", 2);
    // Two writes to the same unknown name share one warning.
    EXPECT_EQ(Log::warningCount(), 1u);
    EXPECT_FLOAT_EQ(a.getFloat("Nope"), 0);
    a.setBool("SPD", true);  // a float
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), 0.25f);
    // The wrong kind adds the second warning, so the read of the unknown name just before added
    // none.
    EXPECT_EQ(Log::warningCount(), 2u);
    const auto problems = Log::recentProblems();
    // The problems are listed oldest first.
    EXPECT_NE(problems[0].find("Nope"), std::string::npos);
    EXPECT_NE(problems[1].find("SPD"), std::string::npos);
    // NaN counts as an error, not a warning, and the old value stays; once stored, it would make
    // every comparison with the parameter false.
    a.setFloat("SPD", NAN);
    EXPECT_FLOAT_EQ(a.getFloat("SPD"), 0.25f);
    EXPECT_EQ(Log::errorCount(), 1u);
}
