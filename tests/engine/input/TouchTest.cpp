/*
 * Follows touches from injected begin, move and end events to the list read each frame. The ids
 * given to the inject calls are the caller's own numbers; the system assigns small finger ids, and
 * those are what the tests read back. An ended finger stays listed for one frame and keeps its id
 * for that time, which decides the id a new finger gets. The last test lets the mouse act as a
 * finger.
 */
#include "InputTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::InputRig;

namespace {
// Keeps the list's order, so comparing the result with a vector checks the sorting as well as the
// ids.
std::vector<int> ids(const InputSystem& input) {
    std::vector<int> out;
    for (const Touch& t : input.touches()) out.push_back(t.fingerId);
    return out;
}
}  // namespace

TEST(Touches, PhasesAndDeltasFollowOneFinger) {
    InputRig rig;
    rig.input.injectTouchBegin(77, {100, 100});
    rig.frame();
    // Stops the test on an empty list, where touch(0) returns null and the reads below would
    // crash.
    ASSERT_EQ(rig.input.touchCount(), 1);
    const Touch* t = rig.input.touch(0);
    EXPECT_EQ(t->fingerId, 0);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_TRUE(t->beganThisFrame);
    rig.frame();
    // A finger that sends no event during a frame turns from Began to Stationary.
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(rig.input.touch(0)->deltaPosition, (Vector2{0, 0}));
    rig.input.injectTouchMove(77, {112, 100});
    rig.frame();
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(rig.input.touch(0)->deltaPosition, (Vector2{12, 0}));
    EXPECT_EQ(rig.input.touch(0)->startPosition, (Vector2{100, 100}));
    // The end event carries its own position, 3 further than the last move, and that position must
    // be reported.
    rig.input.injectTouchEnd(77, {115, 100});
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1) << "an ended finger is listed for the frame it ended in";
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(rig.input.touch(0)->position, (Vector2{115, 100}));
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
    EXPECT_EQ(rig.input.touch(0), nullptr);
}

TEST(Touches, ATapBetweenFramesIsListedOnceAsBegunAndEnded) {
    InputRig rig;
    rig.input.injectTouchBegin(1, {50, 60});
    rig.input.injectTouchEnd(1, {50, 60});
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    // The phase holds one value, and Ended wins; beganThisFrame is what still shows that the
    // finger also came down in this frame.
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(rig.input.touch(0)->beganThisFrame);
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(Touches, FingerIdsAreTheLowestFreeAndTheListIsSortedById) {
    InputRig rig;
    rig.input.injectTouchBegin(1000, {10, 10});
    rig.input.injectTouchBegin(2000, {20, 20});
    rig.frame();
    EXPECT_EQ(ids(rig.input), (std::vector<int>{0, 1}));
    // The first finger lifts while the second holds: one touch left, still id 1, now at index 0.
    rig.input.injectTouchEnd(1000, {10, 10});
    // The first frame lists finger 1000 as ended, and the second drops it and frees id 0.
    rig.frame();
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.touch(0)->fingerId, 1);
    EXPECT_EQ(rig.input.touch(1), nullptr);
    // A new finger takes the freed id 0 and sorts before the held one.
    rig.input.injectTouchBegin(3000, {30, 30});
    rig.frame();
    EXPECT_EQ(ids(rig.input), (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.input.touch(0)->position, (Vector2{30, 30}));
}

TEST(Touches, AFingerPutDownTheFrameAfterALiftTakesTheFreedId) {
    InputRig rig;
    rig.input.injectTouchBegin(1, {10, 10});
    rig.frame();
    rig.input.injectTouchEnd(1, {10, 10});
    rig.frame();  // listed as ended: its id is still taken
    rig.input.injectTouchBegin(2, {20, 20});
    rig.frame();  // the lifted finger is gone, so the new one is id 0 at index 0
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.touch(0)->fingerId, 0);
    // Lifted and put down again before the same frame: the ended one still holds id 0 this frame.
    rig.input.injectTouchEnd(2, {20, 20});
    rig.input.injectTouchBegin(3, {30, 30});
    rig.frame();
    // Id 0 is finger 2, listed as ended, and id 1 is finger 3, which could not take 0 yet.
    EXPECT_EQ(ids(rig.input), (std::vector<int>{0, 1}));
}

TEST(Touches, TheMouseEmulatesOneTouchUnlessToldNotTo) {
    for (bool emulate : {true, false}) {
        SCOPED_TRACE(emulate);
        InputRig rig;
        // Set before the first event, so the press below is already handled under the chosen mode.
        rig.input.mouseEmulatesTouch = emulate;
        rig.input.injectMouseMove({300, 400});
        rig.input.injectMouseButton(0, true);
        rig.frame();
        ASSERT_EQ(rig.input.touchCount(), emulate ? 1 : 0);
        // With emulation off the list is empty, and the checks below would read through a null
        // touch.
        if (!emulate) continue;
        EXPECT_TRUE(rig.input.touch(0)->fromMouse);
        EXPECT_EQ(rig.input.touch(0)->position, (Vector2{300, 400}));
        rig.input.injectMouseMove({310, 400});
        rig.frame();
        EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Moved);
        rig.input.injectMouseButton(0, false);
        rig.frame();
        EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Ended);
        rig.input.injectMouseButton(1, true);  // other buttons emulate nothing
        rig.frame();
        // Zero also shows that the finger that ended in the frame before has left the list.
        EXPECT_EQ(rig.input.touchCount(), 0);
    }
}
