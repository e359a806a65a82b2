// The bridge on hand-made platform events; no window or video subsystem is opened.
#include "InputTestSupport.h"

#include "engine/app/detail/SdlEventBridge.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::InputRig;

namespace {
// Builds platform events by hand, passes them to forwardSdlEvent and reads the result back from
// the rig's input. Each event starts zeroed, so a field that is not set reads as zero. The tests
// run rig.frame() between forwarding and asking, since pressed, released and motion are answers
// about one frame. What forwardSdlEvent returns tells whether the event was taken.
SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// SDL counts y down from the top of the window. The mouse id in `which` tells a real mouse from
// the one SDL makes up for touches.
SDL_Event mouseButtonEvent(Uint32 which, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. Down, motion
// and up share the same fields, so the type is a parameter.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(SdlEventBridge, EveryKeyNameMatchesAPlatformKey) {
    for (int k = 0; k < keys::count(); ++k) {
        const std::string name(keys::name(k));
        // The lookup goes by SDL's own spelling, so a key name that SDL does not know comes back
        // as SDL_SCANCODE_UNKNOWN and is printed.
        EXPECT_NE(SDL_GetScancodeFromName(name.c_str()), SDL_SCANCODE_UNKNOWN) << name;
    }
}

TEST(SdlEventBridge, KeysArriveByPositionAndRepeatsAreIgnored) {
    InputRig rig;
    EXPECT_TRUE(forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_SPACE, true)));
    rig.frame();
    EXPECT_TRUE(rig.input.keyPressed("space"));
    forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_SPACE, true, true));
    rig.frame();
    EXPECT_FALSE(rig.input.keyPressed("space")) << "a key repeat is no new press";
    forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_LSHIFT, true));
    forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_A, true));
    // Three events go into one frame: two keys go down while space goes up. Each must show on its
    // own key, and "b", which was never sent, stays up.
    forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_SPACE, false));
    rig.frame();
    EXPECT_TRUE(rig.input.keyHeld("left shift"));
    EXPECT_TRUE(rig.input.keyHeld("a"));
    EXPECT_FALSE(rig.input.keyHeld("b"));
    EXPECT_TRUE(rig.input.keyReleased("space"));
}

TEST(SdlEventBridge, MouseEventsBecomePixelsWithYUpAndTouchMiceAreDropped) {
    InputRig rig;
    rig.input.setScreenSize(800, 600);
    // SDL can report a finger a second time as a mouse with the id SDL_TOUCH_MOUSEID. Taking that
    // event too would make one tap both a touch and a click, so the bridge must answer false.
    EXPECT_FALSE(forwardSdlEvent(rig.input, mouseButtonEvent(SDL_TOUCH_MOUSEID, 10, 10, true)));
    rig.frame();
    EXPECT_FALSE(rig.input.mouseButtonHeld(0));
    EXPECT_EQ(rig.input.touchCount(), 0) << "nothing arrives twice";
    EXPECT_TRUE(forwardSdlEvent(rig.input, mouseButtonEvent(0, 100, 50, true)));
    rig.frame();
    EXPECT_TRUE(rig.input.mouseButtonPressed(0));
    // The height is 600, so 50 down from the top is 600 - 50 = 550 up from the bottom.
    EXPECT_EQ(rig.input.mousePosition(), (Vector2{100, 550}));
    EXPECT_EQ(rig.input.mousePressPosition(0), (Vector2{100, 550}));
}

TEST(SdlEventBridge, MouseMotionIsKeptApartFromThePositionAndStaysWhileCaptured) {
    InputRig rig;
    rig.input.setScreenSize(800, 600);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = 7;
    e.motion.yrel = 3;
    EXPECT_TRUE(forwardSdlEvent(rig.input, e));
    rig.frame();
    EXPECT_EQ(rig.input.mouseMotion(), (Vector2{7, -3})) << "y up, as everywhere";
    EXPECT_EQ(rig.input.mousePosition(), (Vector2{100, 550}));
    rig.input.setPointerCaptured(true);
    // The position jumps to 300 but xrel and yrel stay 7 and 3. Sent twice, they add up to 14 and,
    // with y turned up, -6, while the captured position must not move.
    e.motion.x = 300;
    forwardSdlEvent(rig.input, e);
    forwardSdlEvent(rig.input, e);
    rig.frame();
    EXPECT_EQ(rig.input.mouseMotion(), (Vector2{14, -6})) << "a frame's events add up";
    EXPECT_EQ(rig.input.mousePosition(), (Vector2{100, 550})) << "a captured pointer stands still";
    // No event arrives for this frame, so the motion falls back to zero instead of repeating.
    rig.frame();
    EXPECT_EQ(rig.input.mouseMotion(), (Vector2{0, 0}));
}

TEST(SdlEventBridge, FingersBecomeTouchesInPixels) {
    InputRig rig;
    rig.input.setScreenSize(1000, 500);
    forwardSdlEvent(rig.input, fingerEvent(SDL_FINGERDOWN, 42, 0.25f, 0.2f));
    rig.frame();
    ASSERT_EQ(rig.input.touchCount(), 1);
    // 0.25 of 1000 is 250 across; 0.2 down from the top of 500 is 100, which is 400 with y up.
    EXPECT_EQ(rig.input.touch(0)->position, (Vector2{250, 400}));
    forwardSdlEvent(rig.input, fingerEvent(SDL_FINGERMOTION, 42, 0.5f, 0.2f));
    rig.frame();
    // The finger goes from 0.25 to 0.5 of the width, 250 to 500 pixels, and keeps its height.
    EXPECT_EQ(rig.input.touch(0)->deltaPosition, (Vector2{250, 0}));
    forwardSdlEvent(rig.input, fingerEvent(SDL_FINGERUP, 42, 0.5f, 0.2f));
    rig.frame();
    // A lifted finger is still listed in the frame it ends, so a game can see the Ended phase.
    EXPECT_EQ(rig.input.touch(0)->phase, TouchPhase::Ended);
}

TEST(SdlEventBridge, ControllerSticksAreUpPositive) {
    InputRig rig;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick axis is negative upwards, so the sign has to turn: -32767 reads as 1.
    e.caxis.value = -32767;  // pushed up
    forwardSdlEvent(rig.input, e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    forwardSdlEvent(rig.input, b);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 1.0f);
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
}

TEST(SdlEventBridge, FocusLossLetsGoOfHeldKeys) {
    InputRig rig;
    forwardSdlEvent(rig.input, keyEvent(SDL_SCANCODE_UP, true));
    rig.frame();
    // This makes sure the key counts as held first. No key-up event follows, so the zero at the
    // end can come only from the loss of focus.
    ASSERT_FLOAT_EQ(rig.input.axis("Vertical"), 1.0f);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    forwardSdlEvent(rig.input, e);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 0.0f);
}
