/*
 * Tests what runs over time: delayed calls, coroutine routines, the clock with its fixed steps,
 * and the random generator. The pattern is to schedule something on a component, advance an Engine
 * by frames or seconds, then read a counter or a recorded order. Delayed calls and scaled waits
 * follow the time scale, while unscaled waits and unscaledTime don't. Pending and routine counts
 * from the scheduler are checked as well, to show that finished, cancelled or orphaned work is
 * really gone. The closing test compares the wait mechanisms frame by frame under a common rule.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

using namespace sl;

namespace {
struct Caller : Component {
    int calls = 0;
    // Binding the name in the constructor lets invoke be called with a name and delay alone. Other
    // tests pass a function with the call instead.
    Caller() { bindCall("Ping", [this] { ++calls; }); }
};
constexpr float kDt = 1.0f / 60;
}  // namespace

TEST(DelayedCalls, PileUpAndRunInScaledTime) {
    Engine e;
    Caller& c = e.createObject("o").addComponent<Caller>();
    c.invoke("Ping", 0.5f);
    c.invoke("Ping", 0.5f);
    c.invoke("Ping", 1.0f);
    EXPECT_TRUE(c.isInvoking("Ping"));
    // The checks stay clear of the due times: 0.45 s is before 0.5, and 0.55 s after it. Frame
    // rounding can't decide the result.
    e.runSeconds(0.45f);
    EXPECT_EQ(c.calls, 0);
    e.runSeconds(0.1f);
    EXPECT_EQ(c.calls, 2) << "two calls of the same name both run";
    e.time().timeScale = 0;
    e.runSeconds(5);
    EXPECT_EQ(c.calls, 2) << "time scale 0 freezes delayed calls";
    e.time().timeScale = 1;
    // The five frozen seconds don't count, so scaled time is now about 1.05 s and the call due at
    // 1.0 has run.
    e.runSeconds(0.5f);
    EXPECT_EQ(c.calls, 3);
    EXPECT_FALSE(c.isInvoking("Ping"));
}

TEST(DelayedCalls, RunByDueTimeThenSchedulingOrderWhenCallsComeDueFromAmongOthers) {
    Engine e;
    Caller& c = e.createObject("o").addComponent<Caller>();
    std::string order;
    // The calls are made out of due order on purpose. At 0.15 s b and f have run, at 0.25 s c, and
    // by 0.55 s a, e and then d. The letter is copied into each function because the loop variable
    // is gone by the time it runs.
    for (auto [name, due] : {std::pair{'a', 0.3f}, {'b', 0.1f}, {'c', 0.2f}, {'d', 0.45f}, {'e', 0.3f}, {'f', 0.1f}})
        c.invoke(std::string(1, name), due, [&order, letter = name] { order += letter; });
    e.runSeconds(0.15f);
    EXPECT_EQ(order, "bf");
    e.runSeconds(0.1f);
    EXPECT_EQ(order, "bfc");
    e.runSeconds(0.3f);
    EXPECT_EQ(order, "bfcaed") << "a and e fall due together: in the order they were scheduled";
    EXPECT_EQ(e.scheduler().pendingCount(), 0);
}

TEST(DelayedCalls, CancelAndInactiveAndDestroyed) {
    Engine e;
    GameObject& o = e.createObject("o");
    Caller& c = o.addComponent<Caller>();
    c.invoke("Ping", 0.1f);
    c.invoke("Ping", 0.1f);
    c.invoke("Other", 0.1f, [&] { c.calls += 100; });
    c.cancelInvoke("Ping");
    e.runSeconds(0.2f);
    // Had either cancelled Ping run, the count would be above 100.
    EXPECT_EQ(c.calls, 100);

    // On an inactive object the call still happens (pooled objects rely on it).
    c.invoke("Ping", 0.1f);
    o.setActive(false);
    e.runSeconds(0.2f);
    EXPECT_EQ(c.calls, 101);

    c.invoke("Ping", 0.1f);
    c.cancelInvokes();
    e.runSeconds(0.2f);
    EXPECT_EQ(c.calls, 101);

    // Never on a destroyed component.
    int ran = 0;
    c.invoke("Late", 0.1f, [&] { ++ran; });
    // The object goes before the call is due. The pending count of 0 below shows that the record
    // is dropped too, not just skipped.
    e.destroy(o);
    e.runSeconds(0.3f);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(e.scheduler().pendingCount(), 0);
}

TEST(DelayedCalls, ACancelReachesOnlyTheCallsPendingWhenItIsMade) {
    Engine e;
    Caller& c = e.createObject("o").addComponent<Caller>();
    Caller& other = e.createObject("p").addComponent<Caller>();
    c.invoke("Ping", 0.2f);
    c.invoke("Ping", 0.2f);
    other.invoke("Ping", 0.2f);
    // The return value is the number of calls removed: two here, then none, as cancelled calls
    // aren't counted again.
    EXPECT_EQ(e.scheduler().cancel(c, "Ping"), 2);
    EXPECT_EQ(e.scheduler().cancel(c, "Ping"), 0) << "nothing left to cancel";
    EXPECT_EQ(e.scheduler().cancel(c, "Never"), 0);
    EXPECT_FALSE(c.isInvoking("Ping"));
    EXPECT_TRUE(other.isInvoking("Ping")) << "another component's call of the same name stays";
    c.invoke("Ping", 0.1f);  // scheduled after the cancel: it runs
    EXPECT_TRUE(c.isInvoking("Ping"));
    EXPECT_EQ(e.scheduler().pendingCount(), 2);
    e.runSeconds(0.3f);
    // A count of 1 means the new call ran and the two cancelled ones, due within the same 0.3 s,
    // did not.
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(e.scheduler().pendingCount(), 0);

    c.invoke("Ping", 0.1f);
    c.invoke("Pong", 0.1f, [&c] { c.calls += 10; });
    // cancelAll ignores names, so Ping and Pong make 2.
    EXPECT_EQ(e.scheduler().cancelAll(c), 2);
    c.invoke("Pong", 0.1f, [&c] { c.calls += 100; });
    e.runSeconds(0.2f);
    // 1 from before plus 100 from the new Pong. A surviving Ping would add 1 and the old Pong 10,
    // so the sum tells which call leaked.
    EXPECT_EQ(c.calls, 101);
}

TEST(DelayedCalls, CallsDueInOnePassAllRunAndCallsTheyScheduleThatAreDueRunInTheSameFrame) {
    Engine e;
    Caller& c = e.createObject("o").addComponent<Caller>();
    std::string order;
    c.invoke("a", 0.1f, [&] {
        order += 'a';
        EXPECT_FALSE(c.isInvoking("a")) << "a call is no longer pending while it runs";
        c.cancelInvoke("b");  // b fell due with a: it still runs
        c.cancelInvoke("late");
        // With no delay the call is due immediately, but it queues behind b, which is already part
        // of the pass: hence "abn" and not "anb".
        c.invoke("now", 0, [&] { order += 'n'; });
    });
    c.invoke("b", 0.1f, [&] { order += 'b'; });
    c.invoke("late", 0.5f, [&] { order += 'l'; });
    e.runSeconds(0.12f);
    EXPECT_EQ(order, "abn");
    e.runSeconds(1);
    EXPECT_EQ(order, "abn") << "the later call was cancelled";
}

TEST(DelayedCalls, PiledUpCallsCancelledAgainAndAgainKeepTheirCountsAndOrder) {
    // The way a soldier out of sight piles up one call a frame and cancels them all on seeing the
    // player again: many stale records, a few live ones.
    Engine e;
    Caller& c = e.createObject("o").addComponent<Caller>();
    std::vector<int> ran;
    // 40 rounds of 30 frames at 60 fps take 20 s, so this call is still waiting when the rounds
    // end.
    c.invoke("Keep", 25, [&ran] { ran.push_back(-1); });  // falls due among the stale records
    int serial = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 30; ++i) {
            // Copied by value, since serial has moved on by the time the call would run.
            const int n = serial++;
            c.invoke("Lose", 10, [&ran, n] { ran.push_back(n); });
            e.step(kDt);
        }
        // The round's 30 calls plus Keep. They are due 10 s after being made and a round lasts
        // half a second, so none can run before the cancel.
        EXPECT_EQ(e.scheduler().pendingCount(), 31);
        c.cancelInvoke("Lose");
        EXPECT_FALSE(c.isInvoking("Lose"));
        EXPECT_TRUE(c.isInvoking("Keep"));
        EXPECT_EQ(e.scheduler().pendingCount(), 1);
    }
    EXPECT_TRUE(ran.empty()) << "no cancelled call ran";
    // Now forty calls pile up and are left to run, in the order they were made.
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(serial);
        const int n = serial++;
        c.invoke("Lose", 1, [&ran, n] { ran.push_back(n); });
        e.step(kDt);
    }
    // The forty calls are due between about 21 and 22 s, ahead of Keep at 25 s, so its -1 comes
    // last.
    expected.push_back(-1);
    // Ends near 32.7 s, past the 30 s by which the last cancelled call would have been due. One
    // that slipped through would show up in the list.
    e.runSeconds(12);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(e.scheduler().pendingCount(), 0);
}

namespace {
// Adds a word after each wait, so the length of steps tells how far the routine has got.
struct Walker : Component {
    std::vector<std::string> steps;
    bool flag = false;
    Routine walk() {
        steps.push_back("start");
        co_await WaitFrame{};
        steps.push_back("frame");
        co_await WaitSeconds{1.0f};
        steps.push_back("second");
        // The wait is a local of the coroutine, so it and its predicate live in the coroutine's
        // frame for as long as the routine is suspended.
        WaitUntil flagged{[this] { return flag; }};
        co_await flagged;
        steps.push_back("until");
    }
};
}  // namespace

TEST(Routines, WaitFrameSecondsAndUntil) {
    Engine e;
    Walker& w = e.createObject("o").addComponent<Walker>();
    e.step(kDt);
    w.startRoutine(w.walk());
    EXPECT_EQ(w.steps, (std::vector<std::string>{"start"})) << "runs at once to its first wait";
    e.step(kDt);
    EXPECT_EQ(w.steps.size(), 2u);
    // 0.9 s falls short of the one-second wait. After the freeze, 0.15 s more brings the scaled
    // total to about 1.05 s.
    e.runSeconds(0.9f);
    EXPECT_EQ(w.steps.size(), 2u);
    e.time().timeScale = 0;
    e.runSeconds(3);
    EXPECT_EQ(w.steps.size(), 2u) << "frozen at time scale 0";
    e.time().timeScale = 1;
    e.runSeconds(0.15f);
    EXPECT_EQ(w.steps.size(), 3u);
    e.runFrames(5);
    EXPECT_EQ(w.steps.size(), 3u);
    // Raising the flag resumes nothing by itself; the predicate is tested during a step.
    w.flag = true;
    e.step(kDt);
    EXPECT_EQ(w.steps.back(), "until");
    EXPECT_EQ(e.scheduler().routineCount(), 0);
}

TEST(Routines, StopByIdAllAndOnDeactivation) {
    Engine e;
    GameObject& o = e.createObject("o");
    Walker& w = o.addComponent<Walker>();
    e.step(kDt);
    RoutineId id = w.startRoutine(w.walk());
    w.startRoutine(w.walk());
    EXPECT_EQ(e.scheduler().routineCount(), 2);
    w.stopRoutine(id);
    EXPECT_EQ(e.scheduler().routineCount(), 1);
    o.setActive(false);
    EXPECT_EQ(e.scheduler().routineCount(), 0) << "deactivating the object stops its routines";
    // Reactivating doesn't bring the stopped routine back. The two entries are the "start" each
    // routine wrote before its first wait.
    o.setActive(true);
    e.runSeconds(2);
    EXPECT_EQ(w.steps.size(), 2u) << "neither stopped routine resumed";
    // Ids count up from 1 and aren't reused after a stop, so an old id can't stop a newer routine.
    EXPECT_EQ(w.startRoutine(w.walk()), 3u);
    w.stopAllRoutines();
    EXPECT_EQ(e.scheduler().routineCount(), 0);
}

TEST(Time, ScaleAndFixedSteps) {
    Engine e;
    struct Physics : Component {
        int steps = 0;
        void onFixedStep() override { ++steps; }
    };
    Physics& p = e.createObject("o").addComponent<Physics>();
    e.runFrames(60);  // one second at 60 fps: 50 steps of 0.02 s
    // Adding up frame times in float may put the last step on either side of the boundary, so one
    // step of slack is allowed.
    EXPECT_NEAR(p.steps, 50, 1);
    EXPECT_NEAR(e.time().time, 1.0f, 1e-3);
    e.time().timeScale = 0;
    e.runFrames(60);
    EXPECT_NEAR(p.steps, 50, 1);
    EXPECT_NEAR(e.time().time, 1.0f, 1e-3);
    // The second 60 frames were frozen in scaled time, yet unscaled time and the frame count below
    // went on.
    EXPECT_NEAR(e.time().unscaledTime, 2.0f, 1e-3);
    EXPECT_EQ(e.time().frameCount, 120);
    e.time().timeScale = 0.5f;
    e.runFrames(60);
    // 1 s from the first run plus 60 frames at half speed, 0.5 s.
    EXPECT_NEAR(e.time().time, 1.5f, 1e-3);
}

TEST(Random, RangesAndSeed) {
    // Two generators with the same seed must give the same sequence. For that b has to repeat each
    // kind of draw a makes, which is why some of its results are thrown away.
    Random a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        // The upper bound is exclusive for ints, while the float range below may reach its bound.
        EXPECT_LT(v, 3);
        EXPECT_EQ(v, b.range(0, 3));
        float f = a.range(2.0f, 4.0f);
        b.range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
        EXPECT_LE(a.insideUnitSphere().sqrMagnitude(), 1.0f);
        b.insideUnitSphere();
    }
    // An empty range returns its bound, where a plain modulo by the width would divide by zero.
    EXPECT_EQ(a.range(5, 5), 5);
}

namespace {
struct Waiter : Component {
    // The pointer is taken by value, so the coroutine's frame owns a share and the predicate
    // another. The use count thus shows from outside whether the frame still exists.
    Routine waitOn(std::shared_ptr<int> flag) {
        WaitUntil raised{[flag] { return *flag > 0; }};
        co_await raised;
        *flag = 100;
    }
};
}  // namespace

TEST(Routines, StoppingARoutineThatWaitsOnAPredicateReleasesWhatItHolds) {
    Engine e;
    GameObject& o = e.createObject("o");
    Waiter& w = o.addComponent<Waiter>();
    e.step(kDt);
    auto flag = std::make_shared<int>(0);
    RoutineId id = w.startRoutine(w.waitOn(flag));
    e.runFrames(3);
    // The count must be above 1 first, or the later check for 1 would prove nothing.
    EXPECT_GT(flag.use_count(), 1);
    w.stopRoutine(id);
    EXPECT_EQ(flag.use_count(), 1) << "the stopped routine's frame is gone";
    // And one that finishes normally.
    w.startRoutine(w.waitOn(flag));
    *flag = 1;
    e.runFrames(2);
    // The routine writes 100 after its wait, so this shows it resumed and ran to its end before
    // its frame was released.
    EXPECT_EQ(*flag, 100);
    EXPECT_EQ(flag.use_count(), 1);
    o.setActive(false);
}

namespace {
// Records the frame each wait ends in, by the frame it started in.
struct WaitRecorder : Component {
    // Keyed by start frame, so overlapping waits on one component stay apart and one that never
    // ends leaves a gap.
    std::map<int, int> endedAt;  // start frame -> end frame
    Routine waitScaled(float seconds, int startFrame) {
        co_await WaitSeconds{seconds};
        endedAt[startFrame] = engine().time().frameCount;
    }
    Routine waitUnscaled(float seconds, int startFrame) {
        co_await WaitSecondsUnscaled{seconds};
        endedAt[startFrame] = engine().time().frameCount;
    }
};

// One timing to try at one frame length. A wait of a frame and a half expects 2 frames, as the
// first lands before its end. A wait of 0 expects 1, since it resumes in the next frame and not
// the current one.
struct WaitCase {
    const char* what;
    float frameTime;
    float wait;
    float playedBefore;  // seconds of play before the first wait starts
    int frames;          // the wait ends this many frames after the one it started in
};

// A wait of d seconds started at t ends in the first frame whose time is at or past t + d.
const WaitCase kWaitCases[] = {
    {"two frames at 60 fps", 1.0f / 60, 2.0f * (1.0f / 60), 0, 2},
    {"half a second at 60 fps", 1.0f / 60, 0.5f, 0, 30},
    {"five seconds at 60 fps", 1.0f / 60, 5.0f, 0, 300},
    {"half a second at 50 fps (0.02 is not exact in float)", 0.02f, 0.5f, 0, 25},
    {"three tenths at 10 fps", 0.1f, 0.3f, 0, 3},
    {"a frame and a half", 1.0f / 60, 1.5f / 60, 0, 2},
    {"shorter than a frame", 1.0f / 30, 1.0f / 60, 0, 1},
    {"no wait at all", 1.0f / 60, 0.0f, 0, 1},
    {"half a second after twenty minutes of play", 1.0f / 60, 0.5f, 1200, 30},
    {"two frames after twenty minutes of play", 1.0f / 60, 2.0f * (1.0f / 60), 1200, 2},
};
// Starting at many successive times matters because the float sum of start and delay rounds
// differently at each, and a single start could hit a lucky one.
constexpr int kStartFrames = 90;  // a wait starts in each of this many frames in a row

// Moves the clock on in steps of maximumDeltaTime instead of the case's frame time. For 0 seconds
// the loop makes no step.
void playFor(Engine& e, float seconds) {
    const float step = e.time().maximumDeltaTime;
    for (float t = 0; t < seconds; t += step) e.step(step);
}
}  // namespace

TEST(Waits, EndInTheFirstFrameAtOrPastTheirEnd) {
    for (const WaitCase& c : kWaitCases) {
        // The three ways of waiting run through the same table, so they must agree on the ending
        // frame.
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(std::string(c.what) + (kind == 0 ? ", routine" : kind == 1 ? ", unscaled routine" : ", delayed call"));
            Engine e;
            WaitRecorder& r = e.createObject("o").addComponent<WaitRecorder>();
            e.step(c.frameTime);
            playFor(e, c.playedBefore);
            // The last wait starts at i = 89 and needs c.frames more steps; the extra 2 let a late
            // one be recorded as late instead of missing.
            for (int i = 0; i < kStartFrames + c.frames + 2; ++i) {
                // Read before the step, so a wait is counted from the frame that is current when
                // it starts.
                const int frame = e.time().frameCount;
                if (i < kStartFrames) {
                    if (kind == 0) r.startRoutine(r.waitScaled(c.wait, frame));
                    if (kind == 1) r.startRoutine(r.waitUnscaled(c.wait, frame));
                    if (kind == 2) r.invoke("End", c.wait, [&r, &e, frame] { r.endedAt[frame] = e.time().frameCount; });
                }
                e.step(c.frameTime);
            }
            // Fatal on purpose: with an entry missing, the loop below would check just the waits
            // that did end.
            ASSERT_EQ(r.endedAt.size(), static_cast<std::size_t>(kStartFrames));
            // Counts the waits that end in the wrong frame, but reports details for the first
            // three, so a broken case doesn't flood the output.
            int wrong = 0;
            for (const auto& [start, end] : r.endedAt)
                if (end - start != c.frames && wrong++ < 3)
                    ADD_FAILURE() << "started in frame " << start << ", ended " << end - start << " frames later";
            EXPECT_EQ(wrong, 0);
        }
    }
}
