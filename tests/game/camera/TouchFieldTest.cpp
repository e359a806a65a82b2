/*
 * Drives a look area and a fire button with injected touches and mouse input, then checks the drag
 * distance and the camera yaw that follow. Input is injected first and takes effect in the next
 * engine step, so each expectation reads the state after a step. The rig reads its turn from the
 * fire button while that is held and from the look area otherwise. Yaw adds up over a test, at 0.1
 * for each pixel dragged.
 */
#include "RigFixture.h"

#include "game/camera/ButtonDrag.h"

using namespace sl;
using sl::testing::RigTest;

namespace {

// The right half of a 1280 x 720 screen is the look area; a fire button sits inside it, on top.
class TouchFieldTest : public RigTest {
protected:
    FixedTouchField* look = nullptr;
    ButtonDrag* fire = nullptr;

    void SetUp() override {
        RigTest::SetUp();
        Canvas& canvas = createCanvas(engine, "Screen");
        // One canvas unit is one screen pixel here, so touch positions can be worked out by hand:
        // the button anchored at the bottom right corner with offset (-100, 100) has its centre at
        // (1180, 100).
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        Image& area = createImage(canvas.gameObject(), "LookArea", RectSpec{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}},
                                  UiColor{0, 0, 0, 0});
        look = &area.gameObject().addComponent<FixedTouchField>();
        Image& button = createImage(canvas.gameObject(), "Fire", RectSpec::at({1, 0}, {-100, 100}, {120, 120}));
        fire = &button.gameObject().addComponent<ButtonDrag>();
        fire->m_cameraRig = rig;
        rig->m_fixedTouchField = look;
        rig->m_buttonDrag = fire;
        rig->target = player;
        engine.step(kDt);
    }
    // Read from the scene dump, as a tester sees it.
    Vector2 lookDist() const {
        // The dumped value must equal the live field, so a test that calls this checks both at
        // once.
        const Vector3 d = sl::testing::stateVector(*look, "TouchDist");
        EXPECT_EQ(d, (Vector3{look->TouchDist.x, look->TouchDist.y, 0}));
        return {d.x, d.y};
    }
};

}  // namespace

TEST_F(TouchFieldTest, AStillFingerGivesNothingAndADragCountsForItsFrameOnly) {
    input->injectTouchBegin(5, {900, 400});
    engine.step(kDt);
    ASSERT_TRUE(look->Pressed);
    EXPECT_TRUE(sl::testing::stateBool(*look, "Pressed"));
    EXPECT_EQ(sl::testing::stateVector(*look, "PointerOld"), (Vector3{900, 400, 0}));
    // PointerOld starts at the touch point, so a resting finger measures zero from its first
    // frame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lookDist(), (Vector2{0, 0}));
        engine.step(kDt);
    }
    input->injectTouchMove(5, {912, 400});
    engine.step(kDt);
    EXPECT_EQ(lookDist(), (Vector2{12, 0}));
    EXPECT_NEAR(rig->yaw(), 1.2f, 1e-4f);
    // No move was injected for this frame, so the distance must drop back to zero and not keep the
    // 12.
    engine.step(kDt);
    EXPECT_EQ(lookDist(), (Vector2{0, 0}));
    input->injectTouchEnd(5, {912, 400});
    engine.step(kDt);
    EXPECT_FALSE(look->Pressed);
    EXPECT_EQ(lookDist(), (Vector2{0, 0}));
}

TEST_F(TouchFieldTest, TheMouseDragsFromItsPosition) {
    input->injectMouseMove({800, 300});
    input->injectMouseButton(0, true);
    engine.step(kDt);
    ASSERT_TRUE(look->Pressed);
    input->injectMouseMove({790, 330});
    engine.step(kDt);
    EXPECT_EQ(lookDist(), (Vector2{-10, 30}));
}

TEST_F(TouchFieldTest, WithTheFirstFingerLiftedTheSecondFingersIndexIsGoneAndTheMouseIsRead) {
    input->injectMouseMove({1000, 500});
    input->injectTouchBegin(1, {300, 300});  // a finger on the stick side, on nothing
    engine.step(kDt);
    input->injectTouchBegin(2, {900, 400});  // finger id 1 on the look area
    engine.step(kDt);
    input->injectTouchMove(2, {905, 400});
    engine.step(kDt);
    EXPECT_EQ(lookDist(), (Vector2{5, 0}));
    EXPECT_EQ(sl::testing::stateNumber(*look, "PointerId"), 1) << "the second finger down, index 1";
    // PointerId is an index into the touch list, not a finger id, so removing the first finger
    // leaves index 1 past the end. The mouse, parked at (1000, 500), is then measured from the
    // last finger position (905, 400), a jump of (95, 100).
    input->injectTouchEnd(1, {300, 300});
    engine.step(kDt);  // the lifted finger is still listed this frame
    EXPECT_EQ(lookDist(), (Vector2{0, 0}));
    engine.step(kDt);  // one touch left: index 1 is out of the list
    EXPECT_EQ(lookDist(), (Vector2{1000 - 905, 500 - 400}));
    engine.step(kDt);
    EXPECT_EQ(lookDist(), (Vector2{0, 0}));
}

TEST_F(TouchFieldTest, HoldingTheFireButtonLooksFromItAndReleasingReturnsToTheLookField) {
    input->injectTouchBegin(1, {1180, 100});
    engine.step(kDt);
    EXPECT_TRUE(rig->m_shootAndDrag);
    EXPECT_FALSE(look->Pressed);
    input->injectTouchMove(1, {1200, 100});  // sliding the thumb on the held button aims
    engine.step(kDt);
    EXPECT_EQ(fire->TouchDist, (Vector2{20, 0}));
    EXPECT_NEAR(rig->yaw(), 2.0f, 1e-4f);

    input->injectTouchEnd(1, {1200, 100});
    engine.step(kDt);
    EXPECT_FALSE(rig->m_shootAndDrag);
    EXPECT_NEAR(rig->yaw(), 2.0f, 1e-4f) << "a still look field after the release";
    // A drag of 30 pixels adds 3.0 to the 2.0 left by the button.
    input->injectTouchBegin(2, {900, 500});
    engine.step(kDt);
    input->injectTouchMove(2, {930, 500});
    engine.step(kDt);
    EXPECT_NEAR(rig->yaw(), 5.0f, 1e-4f) << "the look field turns the camera again";
}
