// Transitions: conditions on bools, floats and triggers, exit times, cross-fades, any-state.
#include "AnimFixture.h"

#include <functional>

using namespace animtest;

namespace {

// Tests when a state machine leaves a state and how the change is blended. This helper builds a
// three-state controller from JSON pieces: each argument is the inside of a transition list, so it
// is either empty or complete objects separated by commas. The fixture supplies the clips the
// states name, and the tests set parameters, step time and then look at the current state, the
// next state and the chest's yaw. The last test builds its own controller to check speed and time
// scale.
std::string twoStates(const std::string& transitionsOfA, const std::string& transitionsOfB = "",
                      const std::string& anyState = "") {
    return R"({"controller": "T",
      "parameters": [{"name": "On", "kind": "bool"}, {"name": "Speed", "kind": "float"},
                     {"name": "Go", "kind": "trigger"}, {"name": "Dead", "kind": "bool"}],
      "layers": [{"name": "Base", "defaultState": "A",
        "states": [
          {"name": "A", "clip": "HoldA", "transitions": [)" + transitionsOfA + R"(]},
          {"name": "B", "clip": "HoldB", "transitions": [)" + transitionsOfB + R"(]},
          {"name": "C", "clip": "HoldC"}],
        "anyState": [)" + anyState + "]}]}";
}

struct TransitionFixture : AnimFixture {
    void SetUp() override {
        AnimFixture::SetUp();
        // The chest yaws of 0, 90 and -90 let the pose itself show which state plays. The clips
        // last 1 s, so at normal speed the normalised time equals the seconds spent in the state.
        addClip({"HoldA", 1, true, {{"Chest", {0, 0, 0}}}});
        addClip({"HoldB", 1, true, {{"Chest", {0, 90, 0}}}});
        addClip({"HoldC", 1, true, {{"Chest", {0, -90, 0}}}});
    }
};

// One row of the transition table: the transition leaving A, the parameter writes made before the
// first frame, how long to run and the state expected at the end.
struct Case {
    const char* what;
    const char* transition;
    std::function<void(Animator&)> set;
    float seconds;
    const char* expected;
};

}  // namespace

TEST_F(TransitionFixture, ConditionsAndExitTimesDecideWhetherATransitionFires) {
    const auto none = [](Animator&) {};
    // Rows that should fire on a condition alone run for 0.05 s, to show that it happens at once.
    // Rows that should not fire mostly run for 0.5 s, to give a wrong transition time to show. The
    // exit-time rows stop on either side of 0.5. Thresholds are strict: Speed at exactly 0.5 is
    // neither above nor below 0.5.
    const std::vector<Case> cases = {
        {"bool set", R"({"to": "B", "when": "On", "duration": 0})", [](Animator& a) { a.setBool("On", true); }, 0.05f, "B"},
        {"bool left false", R"({"to": "B", "when": "On", "duration": 0})", none, 0.5f, "A"},
        {"negated bool while false", R"({"to": "B", "when": "!On", "duration": 0})", none, 0.05f, "B"},
        {"negated bool while true", R"({"to": "B", "when": "!On", "duration": 0})", [](Animator& a) { a.setBool("On", true); }, 0.5f, "A"},
        {"float above", R"({"to": "B", "when": "Speed > 0.5", "duration": 0})", [](Animator& a) { a.setFloat("Speed", 0.6f); }, 0.05f, "B"},
        {"float at the threshold is not above", R"({"to": "B", "when": "Speed > 0.5", "duration": 0})", [](Animator& a) { a.setFloat("Speed", 0.5f); }, 0.5f, "A"},
        {"float below", R"({"to": "B", "when": "Speed < 0.5", "duration": 0})", [](Animator& a) { a.setFloat("Speed", 0.4f); }, 0.05f, "B"},
        {"float at the threshold is not below", R"({"to": "B", "when": "Speed < 0.5", "duration": 0})", [](Animator& a) { a.setFloat("Speed", 0.5f); }, 0.5f, "A"},
        {"negative threshold", R"({"to": "B", "when": "Speed < -0.5", "duration": 0})", [](Animator& a) { a.setFloat("Speed", -0.6f); }, 0.05f, "B"},
        {"every condition must hold", R"({"to": "B", "when": ["On", "Speed > 0.5"], "duration": 0})", [](Animator& a) { a.setBool("On", true); a.setFloat("Speed", 0.2f); }, 0.5f, "A"},
        {"every condition holds", R"({"to": "B", "when": ["On", "Speed > 0.5"], "duration": 0})", [](Animator& a) { a.setBool("On", true); a.setFloat("Speed", 0.7f); }, 0.05f, "B"},
        {"trigger set", R"({"to": "B", "when": "Go", "duration": 0})", [](Animator& a) { a.setTrigger("Go"); }, 0.05f, "B"},
        {"exit time not yet reached", R"({"to": "B", "exitTime": 0.5, "duration": 0})", none, 0.4f, "A"},
        {"exit time reached", R"({"to": "B", "exitTime": 0.5, "duration": 0})", none, 0.55f, "B"},
        {"condition holds but exit time is ahead", R"({"to": "B", "when": "On", "exitTime": 0.5, "duration": 0})", [](Animator& a) { a.setBool("On", true); }, 0.3f, "A"},
        {"condition and exit time both met", R"({"to": "B", "when": "On", "exitTime": 0.5, "duration": 0})", [](Animator& a) { a.setBool("On", true); }, 0.55f, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts with a new character, so no state, parameter or trigger carries over
        // from the row before.
        freshHero();
        Animator& a = useController(twoStates(c.transition));
        c.set(a);
        seconds(c.seconds);
        EXPECT_EQ(a.currentState(0).name, c.expected);
    }
}

TEST_F(TransitionFixture, ATriggerIsConsumedByTheTransitionThatFiresOnIt) {
    // B returns to A on exit time alone, which brings the machine back to the state that tests the
    // trigger.
    Animator& a = useController(twoStates(R"({"to": "B", "when": "Go", "duration": 0})",
                                          R"({"to": "A", "exitTime": 0.5, "duration": 0})"));
    a.setTrigger("Go");
    EXPECT_TRUE(a.isTriggerSet("Go"));
    frames(1);
    EXPECT_TRUE(a.isInState(0, "B"));
    EXPECT_FALSE(a.isTriggerSet("Go"));
    // 0.6 s takes B past its exit time of 0.5.
    seconds(0.6f);
    EXPECT_TRUE(a.isInState(0, "A"));
    seconds(1.0f);
    EXPECT_TRUE(a.isInState(0, "A")) << "the trigger fired a second time";

    // A trigger nobody tests stays set until a transition uses it.
    a.setTrigger("Go");
    frames(1);
    EXPECT_TRUE(a.isInState(0, "B"));
    // Set while B plays, it must survive the return to A, since only a transition that fires on a
    // trigger uses it up.
    a.setTrigger("Go");  // B does not test it
    seconds(0.6f);       // back to A, where it fires again at once
    EXPECT_TRUE(a.isInState(0, "B"));
    a.resetTrigger("Go");
    // B has been playing for about 0.1 s, so this passes its exit time again, and with no trigger
    // left A keeps playing.
    seconds(0.6f);
    EXPECT_TRUE(a.isInState(0, "A"));
}

TEST_F(TransitionFixture, ACrossFadeBlendsBothStatesForItsDuration) {
    Animator& a = useController(twoStates(R"({"to": "B", "when": "On", "duration": 0.5})"));
    // Lets A play for one frame before the condition holds, so the fade begins from a running
    // state.
    frames(1);
    a.setBool("On", true);
    frames(1);  // the fade starts, at progress 0
    EXPECT_TRUE(a.isInTransition(0));
    // Until the fade ends, the source stays the current state and the target is reported only as
    // the next state.
    EXPECT_TRUE(a.isInState(0, "A"));
    EXPECT_TRUE(a.nextState(0).isName("B"));
    EXPECT_NEAR(yawOf(find("Chest")), 0.0f, 0.01f);
    frames(15);  // 0.25 s: half-way
    // 0.25 s of a 0.5 s fade is half-way between yaw 0 and yaw 90.
    EXPECT_NEAR(yawOf(find("Chest")), 45.0f, 0.5f);
    EXPECT_TRUE(a.isInTransition(0));
    // Slightly more than the remaining 0.25 s, so rounding cannot leave the fade a frame short.
    seconds(0.26f);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.isInState(0, "B"));
    EXPECT_FALSE(a.nextState(0).valid);
    EXPECT_NEAR(yawOf(find("Chest")), 90.0f, 0.01f);
}

TEST_F(TransitionFixture, ALoopingStateMeetsAnExitTimeBelowOneInEveryLoop) {
    Animator& a = useController(twoStates(R"({"to": "B", "when": "On", "exitTime": 0.8, "duration": 0})"));
    seconds(1.1f);  // into the second loop, at about 0.1 of it
    a.setBool("On", true);
    seconds(0.5f);  // about 0.6 of the loop
    // The time is now about 1.6. The first loop already passed 0.8, so an exit time tested against
    // the total would have fired as soon as On was set.
    EXPECT_TRUE(a.isInState(0, "A"));
    seconds(0.25f);  // past 0.8
    // About 1.85 in total, which is 0.85 of the second loop.
    EXPECT_TRUE(a.isInState(0, "B"));
}

TEST_F(TransitionFixture, AnyStateTransitionsInterruptACrossFadeAndDoNotRestartTheirTarget) {
    Animator& a = useController(twoStates(R"({"to": "B", "when": "On", "duration": 0.5})", "",
                                          R"({"to": "C", "when": "Dead", "duration": 0.1})"));
    a.setBool("On", true);
    // 0.2 s into a 0.5 s fade, so the interruption comes while A and B are still being mixed.
    seconds(0.2f);
    ASSERT_TRUE(a.isInTransition(0));
    a.setBool("Dead", true);
    frames(1);
    EXPECT_TRUE(a.isInState(0, "B")) << "the interrupted fade's target becomes the source";
    EXPECT_TRUE(a.nextState(0).isName("C"));
    // Dead stays true all this time, so the any-state condition holds in every frame, also after C
    // has been reached.
    seconds(0.6f);
    EXPECT_TRUE(a.isInState(0, "C"));
    // The fade into C takes 0.1 s of the 0.6 s. If C were entered anew each time the condition
    // held, its time would keep going back to 0 and never get this far.
    EXPECT_GT(a.currentState(0).normalizedTime, 0.4f) << "the any-state transition re-entered its own target";
}

TEST_F(TransitionFixture, NormalisedTimeCountsPlaysAtTheStateSpeed) {
    // A 2 s clip makes seconds and normalised time differ, so a mix-up of the two would show.
    addClip({"Slow", 2, true, {{"Chest", {0, 10, 0}}}});
    Animator& a = useController(R"({"controller": "S", "parameters": [{"name": "Rate", "kind": "float", "default": 2}],
        "layers": [{"name": "Base", "states": [{"name": "Run", "clip": "Slow", "speed": 0.5, "speedParameter": "Rate"}]}]})");
    seconds(3.0f);
    const AnimatorStateInfo info = a.currentState(0);
    // At speed 1, 3 s of a 2 s clip are one and a half plays; the count goes on past 1 instead of
    // wrapping with the loop.
    EXPECT_NEAR(info.normalizedTime, 1.5f, 0.02f);  // 2 s clip at 0.5 x 2 = speed 1
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // The reported speed is the product of the state's fixed speed and its speed parameter, 0.5 *
    // 2.
    EXPECT_FLOAT_EQ(info.speed, 1.0f);
    EXPECT_TRUE(info.loop);
    // The scale is set on the engine's clock, not on the animator, so a further second of frames
    // must leave the normalised time at 1.5.
    engine.time().timeScale = 0;
    seconds(1.0f);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.5f, 0.02f) << "time scale 0 must freeze the animator";
}
