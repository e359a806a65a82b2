/*
 * Feeds a gamepad's sticks, triggers, buttons and connection state into the input system and
 * checks the named axes and buttons that the default bindings make of them. Each step injects
 * values, runs one frame and then reads the result.
 */
#include "InputTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::InputRig;

TEST(Gamepad, TheLeftStickDrivesMovementAndTheCoverAxesPastTheDeadZone) {
    // A raw stick position and the axis values it must give. CoverRight follows only the positive
    // half of x and CoverLeft only the negative half, with its sign kept: x = -0.6 gives 0 and
    // -0.5. The dead zone applies to each component by itself, so {0.6, -1} gives 0.5 and -1.
    struct Case {
        float x, y;
        float horizontal, vertical, coverRight, coverLeft;
    };
    // Dead zone 0.2: 0.6 reads (0.6 - 0.2) / 0.8 = 0.5.
    const Case cases[] = {
        {0.1f, -0.15f, 0, 0, 0, 0},
        {1.0f, 0.0f, 1, 0, 1, 0},
        {-0.6f, 0.6f, -0.5f, 0.5f, 0, -0.5f},
        {0.6f, -1.0f, 0.5f, -1, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        InputRig rig;
        rig.input.injectGamepadAxis(GamepadAxis::LeftX, c.x);
        rig.input.injectGamepadAxis(GamepadAxis::LeftY, c.y);
        rig.frame();
        EXPECT_NEAR(rig.input.axis("Horizontal"), c.horizontal, 1e-5);
        EXPECT_NEAR(rig.input.axis("Vertical"), c.vertical, 1e-5);
        EXPECT_NEAR(rig.input.axis("CoverRight"), c.coverRight, 1e-5);
        EXPECT_NEAR(rig.input.axis("CoverLeft"), c.coverLeft, 1e-5);
    }
}

TEST(Gamepad, ATriggerIsAButtonWithEdgesAtHalfTravel) {
    InputRig rig;
    rig.input.injectGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    rig.frame();
    EXPECT_FALSE(rig.input.buttonHeld("Fire1"));
    rig.input.injectGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonPressed("Fire1"));
    // The trigger value changes, but the button was already down, so there is no second press
    // edge.
    rig.input.injectGamepadAxis(GamepadAxis::RightTrigger, 0.95f);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonHeld("Fire1"));
    EXPECT_FALSE(rig.input.buttonPressed("Fire1"));
    rig.input.injectGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonReleased("Fire1"));
}

TEST(Gamepad, ButtonsMapOntoVirtualAndDirectButtons) {
    InputRig rig;
    rig.input.injectGamepadButton(GamepadButton::A, true);
    rig.input.injectGamepadButton(GamepadButton::X, true);
    rig.input.injectGamepadButton(GamepadButton::LeftShoulder, true);
    rig.frame();
    // No connect event was injected; input from the pad is enough to mark it as connected.
    EXPECT_TRUE(rig.input.gamepadConnected());
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
    EXPECT_TRUE(rig.input.buttonPressed("Reload"));
    EXPECT_TRUE(rig.input.directButtonPressed("Climb"));
    // TakeCover is on B, which was not pressed.
    EXPECT_FALSE(rig.input.buttonHeld("TakeCover"));
}

TEST(Gamepad, DisconnectingLetsGoOfEverything) {
    InputRig rig;
    rig.input.injectGamepadAxis(GamepadAxis::LeftX, 1);
    rig.input.injectGamepadButton(GamepadButton::B, true);
    rig.frame();
    ASSERT_TRUE(rig.input.buttonHeld("TakeCover"));
    // Neither the stick nor the button gets an event of its own, so the disconnect has to clear
    // both.
    rig.input.injectGamepadConnected(false);
    rig.frame();
    EXPECT_FALSE(rig.input.gamepadConnected());
    EXPECT_FALSE(rig.input.buttonHeld("TakeCover"));
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0.0f);
}
