/*
 * Feeds keyboard, mouse, gamepad and touch events through the inject calls and checks what the
 * input system reports. Events wait in the system until rig.frame() steps the engine; held,
 * pressed and released states are then read for that frame. Later tests cover the places where
 * devices meet other sources: on-screen controls, the finger emulated by the mouse, pointer
 * capture, and the release of everything at once.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace sl;
using sl::testing::InputRig;

TEST(DeviceInput, KeysByNameAreHeldPressedAndReleased) {
    for (const char* key : {"space", "r", "left shift", "s", "a", "t", "up", "f11", "keypad enter", "enter"}) {
        SCOPED_TRACE(key);
        // A new rig for each key keeps the state of one key from reaching the next case.
        InputRig rig;
        rig.input.injectKey(key, true);
        EXPECT_FALSE(rig.input.keyHeld(key)) << "fed events wait for the input stage";
        rig.frame();
        EXPECT_TRUE(rig.input.keyHeld(key));
        EXPECT_TRUE(rig.input.keyPressed(key));
        // No event arrives for this frame, so the key stays held while its press edge ends.
        rig.frame();
        EXPECT_TRUE(rig.input.keyHeld(key));
        EXPECT_FALSE(rig.input.keyPressed(key));
        rig.input.injectKey(key, false);
        rig.frame();
        EXPECT_FALSE(rig.input.keyHeld(key));
        EXPECT_TRUE(rig.input.keyReleased(key));
    }
}

TEST(DeviceInput, EachKeyNameIsItsOwnKey) {
    // A round trip through the whole table: if two keys shared a name, fromName could return only
    // one of them, and the other would fail here.
    for (int k = 0; k < keys::count(); ++k) {
        const std::string_view name = keys::name(k);
        EXPECT_EQ(keys::fromName(name), k) << name;
    }
    InputRig rig;
    rig.input.injectKey("left shift", true);
    rig.input.injectKey("a", true);
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld("left shift"));
    EXPECT_FALSE(rig.input.keyHeld("right shift"));
    EXPECT_FALSE(rig.input.keyHeld("s"));
    EXPECT_TRUE(rig.input.keyHeld("a"));
    EXPECT_FALSE(rig.input.keyHeld("b"));
}

TEST(DeviceInput, AnUnknownKeyNameIsReportedAndIgnored) {
    InputRig rig;
    Log::resetCounters();
    rig.input.injectKey("spacebar", true);
    rig.frame();
    // Counted after the frame, so one bad event may be reported once in total, by the inject call
    // and the frame together.
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_NE(Log::recentProblems().back().find("spacebar"), std::string::npos);
    EXPECT_EQ(keys::fromName("spacebar"), kNoKey);
}

TEST(DeviceInput, MousePositionDeltaButtonsAndWheel) {
    InputRig rig;
    rig.input.injectMouseMove({100, 200});
    rig.frame();
    EXPECT_EQ(rig.input.mousePosition(), (Vector2{100, 200}));
    EXPECT_EQ(rig.input.mouseDelta(), (Vector2{0, 0})) << "the first sighting of the mouse is no movement";
    rig.input.injectMouseMove({130, 180});
    rig.input.injectMouseButton(1, true);
    rig.input.injectScroll(1);
    rig.input.injectScroll(2);
    rig.frame();
    // The delta is the difference between two frames' positions: 130 - 100 = 30 and 180 - 200 =
    // -20.
    EXPECT_EQ(rig.input.mouseDelta(), (Vector2{30, -20}));
    // The mouse axes read a tenth of the delta, so 30 gives 3 and -20 gives -2.
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse Y"), -2.0f);
    EXPECT_TRUE(rig.input.mouseButtonPressed(1));
    EXPECT_FALSE(rig.input.mouseButtonHeld(0));
    EXPECT_EQ(rig.input.mousePressPosition(1), (Vector2{130, 180}));
    // Scroll events within one frame add up: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 3.0f);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 0.0f) << "the wheel counts for one frame";
    EXPECT_EQ(rig.input.mouseDelta(), (Vector2{0, 0}));
    EXPECT_TRUE(rig.input.mouseButtonHeld(1));
    rig.input.injectScroll(-1);
    rig.frame();
    EXPECT_LT(rig.input.axis("Mouse ScrollWheel"), 0.0f);
    // A control under the wheel's name (a play script's `axis`) turns it too; the further from 0 wins.
    VirtualAxis& wheel = rig.input.registerAxis("Mouse ScrollWheel");
    wheel.update(1);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 1.0f);
    // The registered axis still holds 1, unlike device scroll, which lasts one frame. The device
    // wins by size, 2 against 1, and keeps its sign.
    rig.input.injectScroll(-2);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), -2.0f);
    wheel.update(0);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Mouse ScrollWheel"), 0.0f);
}

TEST(DeviceInput, DirectButtonsReadDevicesButNotOnScreenControls) {
    InputRig rig;
    VirtualButton& onScreen = rig.input.registerButton("Fire2");
    onScreen.press();
    rig.frame();
    EXPECT_TRUE(rig.input.buttonHeld("Fire2"));
    // The plain query joins on-screen and device sources; the direct one ignores the pressed
    // on-screen button.
    EXPECT_FALSE(rig.input.directButtonHeld("Fire2"));
    rig.input.injectMouseButton(1, true);  // right button: the zoom
    rig.input.injectKey("f", true);        // climb
    rig.input.injectKey("e", true);        // interact
    rig.frame();
    EXPECT_TRUE(rig.input.directButtonHeld("Fire2"));
    EXPECT_TRUE(rig.input.directButtonPressed("Climb"));
    EXPECT_TRUE(rig.input.directButtonPressed("Interact"));
    rig.frame();
    EXPECT_FALSE(rig.input.directButtonPressed("Climb"));
    EXPECT_TRUE(rig.input.directButtonHeld("Climb"));
}

TEST(DeviceInput, ReleaseAllLetsGoOfEverything) {
    InputRig rig;
    rig.input.injectKey("left ctrl", true);
    rig.input.injectMouseButton(1, true);
    rig.input.injectGamepadButton(GamepadButton::A, true);
    rig.input.injectTouchBegin(5, {10, 10});
    rig.frame();
    // The releases checked below prove something only if these buttons were held first.
    ASSERT_TRUE(rig.input.buttonHeld("Fire1"));
    ASSERT_TRUE(rig.input.buttonHeld("Jump"));
    rig.input.injectReleaseAll();
    rig.frame();
    EXPECT_FALSE(rig.input.buttonHeld("Fire1"));
    // Letting go this way still yields a release edge, so code that waits for one is served.
    EXPECT_TRUE(rig.input.buttonReleased("Fire1"));
    EXPECT_FALSE(rig.input.mouseButtonHeld(1));
    EXPECT_FALSE(rig.input.buttonHeld("Jump"));
    ASSERT_EQ(rig.input.touchCount(), 1);
    // The finger is listed for one more frame as Canceled, which sets it apart from a finger that
    // was lifted.
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Canceled);
}

TEST(DeviceInput, ACapturedPointerDoesNotEmulateAFingerAndFocusLossEndsTheCapture) {
    InputRig rig;
    rig.input.injectMouseMove({200, 200});
    rig.input.injectMouseButton(0, true);
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    // Mouse button 0 is still down, so an emulated finger exists at the moment the capture starts.
    rig.input.setPointerCaptured(true);
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Canceled) << "the emulated finger is taken away";
    // Both events fall within one frame. The button ends up held as before, yet the new press must
    // still be seen.
    rig.input.injectMouseButton(0, false);
    rig.input.injectMouseButton(0, true);
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0) << "no finger while captured";
    EXPECT_TRUE(rig.input.mouseButtonPressed(0)) << "the button itself still reads";
    // Releasing everything also ends the capture, checked once a frame has passed.
    rig.input.injectReleaseAll();
    rig.frame();
    EXPECT_FALSE(rig.input.pointerCaptured());
}
