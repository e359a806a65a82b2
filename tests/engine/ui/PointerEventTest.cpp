/*
 * Checks how a pointer finds a widget and what that widget is told. Raycasts pick the topmost
 * graphic under a point; a press then goes to that graphic's object or the nearest listening
 * parent, which keeps the pointer until it is lifted or cancelled. PointerLog listeners append
 * lines such as "front:down@250,250" to a shared log, and comparing whole logs also catches extra,
 * lost or reordered events. The finger helpers carry their input through to the UI themselves,
 * while tests that inject input directly must run a frame to have it delivered.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::PointerLog;
using sl::testing::UiRig;

namespace {
using EventLog = std::vector<std::string>;

// Two overlapping squares: "back" from (100,100) to (300,300), "front" from (200,200) to (400,400).
struct Overlap {
    // Members are initialised in the order they are declared, so "back" is created first and
    // "front" becomes the later sibling, drawn over it. Swapping these two declarations would swap
    // the drawing order the tests count on.
    Image& back;
    Image& front;
    explicit Overlap(GameObject& parent)
        : back(createImage(parent, "back", RectSpec::at({0, 0}, {100, 100}, {200, 200}))),
          front(createImage(parent, "front", RectSpec::at({0, 0}, {200, 200}, {200, 200}))) {}
};
}  // namespace

TEST(HitTest, TheLastDrawnGraphicUnderThePointWins) {
    UiRig rig;
    Overlap o(rig.root);
    EXPECT_EQ(rig.ui.raycast({250, 250}), &o.front) << "later sibling on top";
    EXPECT_EQ(rig.ui.raycast({150, 150}), &o.back);
    EXPECT_EQ(rig.ui.raycast({50, 50}), nullptr);
    // A child draws over its parent, even a later sibling of the parent does not change that inside it.
    Image& child = createImage(o.back.gameObject(), "child", RectSpec::at({0, 0}, {0, 0}, {50, 50}));
    // The child covers (100,100) to (150,150), clear of "front", so this point sets it against its
    // parent alone.
    EXPECT_EQ(rig.ui.raycast({120, 120}), &child);
    // Moving "back" after "front" in the drawing order puts it on top.
    o.back.transform().setParent(nullptr);
    // Coming back to the root makes "back" the last of its children, after "front", so it now wins
    // the shared square.
    o.back.transform().setParent(&rig.root.transform(), false);
    rig.frame();
    EXPECT_EQ(rig.ui.raycast({250, 250}), &o.back);
}

// The point lies in both squares, so "back" answers whenever "front" steps aside. Each setting is
// put back before the next one is tried, so each is tested by itself.
TEST(HitTest, HiddenDisabledAndNonTargetGraphicsLetPointersThrough) {
    UiRig rig;
    Overlap o(rig.root);
    const Vector2 p{250, 250};
    o.front.raycastTarget = false;
    EXPECT_EQ(rig.ui.raycast(p), &o.back);
    o.front.raycastTarget = true;
    o.front.setEnabled(false);
    EXPECT_EQ(rig.ui.raycast(p), &o.back);
    o.front.setEnabled(true);
    o.front.gameObject().setActive(false);
    EXPECT_EQ(rig.ui.raycast(p), &o.back);
    o.front.gameObject().setActive(true);
    o.front.color = UiColor::clear();  // invisible, still a touch area
    EXPECT_EQ(rig.ui.raycast(p), &o.front);
    // The label is created last and covers the whole screen, so it would win here if it took
    // pointers by default. Turning its flag on below shows that nothing else kept it out.
    Text& label = createText(rig.root, "label", RectSpec::at({0, 0}, {0, 0}, {1280, 720}), "over everything");
    EXPECT_EQ(rig.ui.raycast(p), &o.front) << "labels do not take pointers";
    label.raycastTarget = true;
    EXPECT_EQ(rig.ui.raycast(p), &label);
}

TEST(HitTest, AHigherSortOrderCanvasIsOnTop) {
    UiRig rig;
    Image& low = createImage(rig.root, "low", RectSpec::fill());
    Canvas& dialogs = createCanvas(rig.engine, "Dialogs");
    Image& high = createImage(dialogs.gameObject(), "high", RectSpec::fill());
    EXPECT_EQ(rig.ui.raycast({10, 10}), &high) << "equal orders: the later canvas is on top";
    rig.canvas.sortOrder = 5;
    EXPECT_EQ(rig.ui.raycast({10, 10}), &low);
    // An inactive canvas drops out of the search even though its sort order is still the higher
    // one.
    rig.canvas.gameObject().setActive(false);
    EXPECT_EQ(rig.ui.raycast({10, 10}), &high);
}

TEST(PointerEvents, APressGoesToTheTopmostListenerAndDragAndUpFollowIt) {
    UiRig rig;
    EventLog log;
    Overlap o(rig.root);
    o.back.gameObject().addComponent<PointerLog>(&log, "back");
    o.front.gameObject().addComponent<PointerLog>(&log, "front");
    rig.fingerDown({250, 250});
    rig.fingerMove({120, 130});  // off "front", over "back"
    rig.fingerMove({900, 130});  // off both
    // The finger lifts 10 pixels away from its last reported place, so a drag to (900,140) is sent
    // before the up. "back" hears nothing, although the finger passed over it.
    rig.fingerUp({900, 140});
    EXPECT_EQ(log, (EventLog{"front:down@250,250", "front:drag@120,130", "front:drag@900,130", "front:drag@900,140",
                        "front:up@900,140"}));
}

// The handle covers (175,175) to (225,225) in the middle of the stick, so the raycast hits the
// handle and the event has to climb one level. The finger does not move, so no drag is logged.
TEST(PointerEvents, APressOnAPlainGraphicGoesUpToTheFirstListeningParent) {
    UiRig rig;
    EventLog log;
    Image& stick = createImage(rig.root, "stick", RectSpec::at({0, 0}, {100, 100}, {200, 200}));
    stick.gameObject().addComponent<PointerLog>(&log, "stick");
    createImage(stick.gameObject(), "handle", RectSpec::at({0.5f, 0.5f}, {0, 0}, {50, 50}));
    rig.tap({200, 200});  // on the handle, which does not listen
    EXPECT_EQ(log, (EventLog{"stick:down@200,200", "stick:up@200,200"}));
}

TEST(PointerEvents, AStillFingerSendsNoDrags) {
    UiRig rig;
    EventLog log;
    createImage(rig.root, "area", RectSpec::fill()).gameObject().addComponent<PointerLog>(&log, "area");
    rig.fingerDown({10, 10});
    rig.frame();
    rig.frame();
    EXPECT_EQ(log, (EventLog{"area:down@10,10"}));
}

TEST(PointerEvents, TwoFingersPressTwoWidgetsIndependently) {
    UiRig rig;
    EventLog log;
    createImage(rig.root, "left", RectSpec::at({0, 0}, {0, 0}, {300, 300}))
        .gameObject()
        .addComponent<PointerLog>(&log, "left");
    createImage(rig.root, "right", RectSpec::at({1, 0}, {0, 0}, {300, 300}))
        .gameObject()
        .addComponent<PointerLog>(&log, "right");
    rig.fingerDown({100, 100}, 1);
    rig.fingerDown({1200, 100}, 2);
    // pressedObject is asked by pointer slot, counted from 0, and not by the touch ids 1 and 2
    // used to send the input.
    EXPECT_EQ(rig.ui.pressedObject(0)->name(), "left");
    EXPECT_EQ(rig.ui.pressedObject(1)->name(), "right");
    // Lifting the first finger must leave the second one's press alone: its drag and up still
    // reach "right".
    rig.fingerUp({100, 100}, 1);
    rig.fingerMove({1190, 100}, 2);
    rig.fingerUp({1190, 100}, 2);
    EXPECT_EQ(log, (EventLog{"left:down@100,100", "right:down@1200,100", "left:up@100,100", "right:drag@1190,100",
                        "right:up@1190,100"}));
}

TEST(PointerEvents, TheMouseIsAPointerToo) {
    UiRig rig;
    EventLog log;
    createImage(rig.root, "area", RectSpec::fill()).gameObject().addComponent<PointerLog>(&log, "area");
    // The move and the press arrive in the same frame, so the down already carries the new
    // position and no drag comes before it.
    rig.input.injectMouseMove({30, 40});
    rig.input.injectMouseButton(0, true);
    rig.frame();
    EXPECT_EQ(rig.ui.pressedObject(kMousePointerId)->name(), "area");
    rig.input.injectMouseMove({35, 40});
    rig.frame();
    rig.input.injectMouseButton(0, false);
    rig.frame();
    // By now the first button is up. A press from this one would add a fourth line to the log.
    rig.input.injectMouseButton(1, true);  // other buttons press nothing
    rig.frame();
    EXPECT_EQ(log, (EventLog{"area:down@30,40", "area:drag@35,40", "area:up@35,40"}));
}

TEST(PointerEvents, HidingAPressedWidgetCancelsItsPress) {
    UiRig rig;
    EventLog log;
    Image& button = createImage(rig.root, "button", RectSpec::fill());
    button.gameObject().addComponent<PointerLog>(&log, "button");
    rig.fingerDown({50, 50});
    button.gameObject().setActive(false);
    // The cancel is sent during this frame, at the finger's last position. It ends the press, so
    // the real lift afterwards sends no up.
    rig.frame();
    rig.fingerUp({50, 50});
    EXPECT_EQ(log, (EventLog{"button:down@50,50", "button:cancel@50,50"}));
    EXPECT_EQ(rig.ui.pressedObject(0), nullptr);
}

// The area and its root are both kept across scenes, so the widget is still alive and visible
// after the load. The cancel therefore comes from the scene change and not from the widget going
// away.
TEST(PointerEvents, ASceneChangeCancelsHeldPresses) {
    UiRig rig;
    EventLog log;
    rig.engine.registerScene("Other", [](Engine&) {});
    Image& area = createImage(rig.root, "area", RectSpec::fill());
    area.gameObject().keepAcrossScenes();
    area.gameObject().addComponent<PointerLog>(&log, "area");
    rig.root.keepAcrossScenes();
    rig.fingerDown({50, 50});
    rig.engine.loadScene("Other");
    rig.frame();
    EXPECT_EQ(log, (EventLog{"area:down@50,50", "area:cancel@50,50"}));
}

TEST(PointerEvents, ATapBetweenFramesStillPressesAndReleases) {
    UiRig rig;
    EventLog log;
    createImage(rig.root, "area", RectSpec::fill()).gameObject().addComponent<PointerLog>(&log, "area");
    // Both events are waiting when the single frame runs. Looking only at the finger's state at
    // the end of the frame would miss the tap altogether.
    rig.input.injectTouchBegin(9, {70, 80});
    rig.input.injectTouchEnd(9, {70, 80});
    rig.frame();
    EXPECT_EQ(log, (EventLog{"area:down@70,80", "area:up@70,80"}));
}

TEST(PointerEvents, PressesOnNothingAreNotDelivered) {
    UiRig rig;
    EventLog log;
    createImage(rig.root, "small", RectSpec::at({0, 0}, {0, 0}, {10, 10}))
        .gameObject()
        .addComponent<PointerLog>(&log, "small");
    // A press that lands on nothing stays bound to nothing, so neither the slide to (5,5), which
    // is inside the widget, nor the lift there is reported.
    rig.fingerDown({500, 500});
    rig.fingerMove({5, 5});  // sliding onto a widget does not press it
    rig.fingerUp({5, 5});
    EXPECT_TRUE(log.empty());
}
