/*
 * Feeds mouse, key and gamepad input into a loaded level and checks when the pointer is captured
 * and how far the camera rig turns. Each test calls openLevel() first, because that creates the
 * input system, profile and rig it works with, then steps frames so that injected input takes
 * effect. The expected angles rest on ten pixels to a degree at sensitivity 0.
 */
#include "LevelTouchFixture.h"

#include "game/camera/DesktopLook.h"
#include "game/level/DialogCanvas.h"

using namespace sl;
using sl::testing::LevelTouchTest;

namespace {
class DesktopLookTest : public LevelTouchTest {
protected:
    // Press and release get a frame each, so the press is seen while the button is still down. The
    // button is up again on return, so a capture found afterwards does not depend on holding it.
    void click(Vector2 at) {
        input->injectMouseMove(at);
        input->injectMouseButton(0, true);
        step();
        input->injectMouseButton(0, false);
        step();
    }
};
}  // namespace

TEST_F(DesktopLookTest, AClickOnTheViewHoldsThePointerForMouseLookAndEscLetsItGo) {
    openLevel();
    const Vector2 view = centreOf("Touch_Controls", "Look_Area");
    click(centreOf("Touch_Controls", "Button_Reload"));
    EXPECT_FALSE(input->pointerCaptured()) << "a click on a control is for the control";
    click(view);
    ASSERT_TRUE(input->pointerCaptured());

    const float before = rig().yaw();
    input->injectMouseMotion({120, 0});  // counts of a captured mouse, the position stands still
    step();
    EXPECT_NEAR(rig().yaw() - before, 12.0f, 1e-3f) << "as a 120-pixel drag at the tuned speed";
    EXPECT_EQ(input->mousePosition(), view);

    // At twice the speed 50 pixels give 50 / 10 * 2 = 10 degrees. Pitch is compared as an absolute
    // angle, which works because the motion so far was purely sideways.
    profile->m_Float_Sensitive = 0.25f;  // twice the speed
    input->injectMouseMotion({0, 50});
    step();
    EXPECT_NEAR(rig().pitch(), -10.0f, 1e-3f) << "moving the mouse up looks up";

    // While held, the left button fires and presses no on-screen control.
    input->injectMouseButton(0, true);
    step();
    EXPECT_TRUE(input->buttonHeld("Fire1"));
    EXPECT_EQ(ui->pressedObject(kMousePointerId), nullptr);
    input->injectMouseButton(0, false);
    step();
    EXPECT_FALSE(input->buttonHeld("Fire1"));

    input->injectKey("escape", true);
    step();
    input->injectKey("escape", false);
    EXPECT_FALSE(input->pointerCaptured());
    const float released = rig().yaw();
    input->injectMouseMotion({300, 0});
    step();
    EXPECT_FLOAT_EQ(rig().yaw(), released) << "a free mouse does not turn the camera";
}

TEST_F(DesktopLookTest, PausingOrLeavingTheWindowLetsThePointerGo) {
    openLevel();
    click(centreOf("Touch_Controls", "Look_Area"));
    ASSERT_TRUE(input->pointerCaptured());
    GameManager::Instance->m_Dialog_Canvas->Click_Button_Pause();
    step();
    EXPECT_FALSE(input->pointerCaptured()) << "the pause dialog needs the cursor";
    GameManager::Instance->m_Dialog_Canvas->Click_Button_Continue();
    step();
    click(centreOf("Touch_Controls", "Look_Area"));
    ASSERT_TRUE(input->pointerCaptured());
    input->injectReleaseAll();  // the window lost focus
    step();
    EXPECT_FALSE(input->pointerCaptured());
}

TEST_F(DesktopLookTest, TheGamepadsRightStickTurnsWithTheSensitivity) {
    openLevel();
    input->injectGamepadConnected(true);
    input->injectGamepadAxis(GamepadAxis::RightX, 1.0f);
    step();
    // A full stick drags 900 pixels a second: 15 pixels in a 60th, 1.5 degrees at the tuned speed.
    const float first = rig().yaw();
    step();
    EXPECT_NEAR(rig().yaw() - first, 1.5f, 1e-3f);
    profile->m_Float_Sensitive = -0.25f;  // half the speed
    // The baseline is read after this frame, so the difference below covers one whole frame at the
    // new speed: 15 pixels, 0.75 degrees.
    step();
    const float second = rig().yaw();
    step();
    EXPECT_NEAR(rig().yaw() - second, 0.75f, 1e-3f);
}
