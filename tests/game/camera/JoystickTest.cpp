/*
 * Drives four kinds of on-screen stick with an injected finger and checks the axes, the handle and
 * the place of the background. The finger's offset from the background's centre, divided by the
 * radius, comes out on the Horizontal and Vertical axes of the input system. The fixture builds
 * the images, make() attaches a stick to them, and start() runs once the stick's fields are
 * written and before the first press. After that press(), moveTo() and lift() step one frame each,
 * so their effect can be read at once.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/camera/DynamicJoystick.h"
#include "game/camera/FixedJoystick.h"
#include "game/camera/FloatingJoystick.h"
#include "game/camera/VariableJoystick.h"
#include "tests/support/StateOf.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::stateBool;
using sl::testing::stateNumber;
using sl::testing::stateText;
using sl::testing::stateVector;

namespace {

// A stick area of 400 x 400 at the bottom left of a 1280 x 720 screen (canvas scale 1), the
// background (radius 100) centred in it at (200, 200).
class JoystickTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    Engine engine;
    InputSystem* input = nullptr;
    GameObject* area = nullptr;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;

    void SetUp() override {
        // The error counter outlives a single test, so it starts from zero here; the tests that
        // compare errorCount() then count their own errors only.
        Log::resetCounters();
        input = &engine.addSystem(std::make_unique<InputSystem>());
        engine.addSystem(std::make_unique<UiSystem>());
        Canvas& canvas = createCanvas(engine, "Screen");
        area = &createImage(canvas.gameObject(), "Stick", RectSpec::at({0, 0}, {0, 0}, {400, 400}), UiColor{0, 0, 0, 0})
                    .gameObject();
        // With the pivot in its lower left corner and position {0, 0}, the area covers 0 to 400 on
        // both axes, so the background's offset of 200 is also its screen position.
        area->getComponent<RectTransform>()->setPivot({0, 0});
        background = createImage(*area, "Background", RectSpec::at({0, 0}, {200, 200}, {200, 200})).rectTransform();
        handle = createImage(background->gameObject(), "Handle", RectSpec::at({0.5f, 0.5f}, {0, 0}, {80, 80})).rectTransform();
    }
    // Adds a stick to the area and hands it the fixture's background and handle, without stepping.
    // A test can therefore still change fields such as deadZone or moveThreshold before start()
    // runs the stick's first frame.
    template <typename T>
    T& make() {
        T& stick = area->addComponent<T>();
        stick.background = background;
        stick.handle = handle;
        return stick;
    }
    void start() { engine.step(kDt); }
    // The finger helpers all use touch id 1, so a press has to be lifted before the same test
    // presses again.
    void press(Vector2 at) {
        input->injectTouchBegin(1, at);
        engine.step(kDt);
    }
    void moveTo(Vector2 to) {
        input->injectTouchMove(1, to);
        engine.step(kDt);
    }
    void lift() {
        input->injectTouchEnd(1, {});
        engine.step(kDt);
    }
    float axis(const char* name) { return input->axis(name); }
};

}  // namespace

TEST_F(JoystickTest, TheFingersOffsetFromTheCentreIsTheInputUpToTheRim) {
    FixedJoystick& stick = make<FixedJoystick>();
    stick.setHandleRange(0.5f);
    start();
    press({200, 200});
    EXPECT_EQ(stick.input, (Vector2{0, 0}));
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    // Each case is an offset from (200, 200) over the radius of 100, cut to length 1. For the
    // last, (300, 400) has length 500 and becomes (0.6, 0.8); the handle then sits at that times
    // 100 * 0.5, which is (30, 40).
    struct Case {
        Vector2 finger, input, handle;
    } cases[] = {
        {{400, 200}, {1, 0}, {50, 0}},        // twice the radius: the rim, the handle at half range
        {{250, 200}, {0.5f, 0}, {25, 0}},
        {{200, 150}, {0, -0.5f}, {0, -25}},
        {{500, 600}, {0.6f, 0.8f}, {30, 40}},  // beyond the rim keeps the direction
    };
    for (const Case& c : cases) {
        moveTo(c.finger);
        EXPECT_NEAR(stick.input.x, c.input.x, 1e-4f);
        EXPECT_NEAR(stick.input.y, c.input.y, 1e-4f);
        EXPECT_NEAR(handle->anchoredPosition().x, c.handle.x, 1e-3f);
        EXPECT_NEAR(handle->anchoredPosition().y, c.handle.y, 1e-3f);
        EXPECT_NEAR(axis("Horizontal"), c.input.x, 1e-4f);
        EXPECT_NEAR(axis("Vertical"), c.input.y, 1e-4f);
        // The dump shows the same, under the stick's own names.
        EXPECT_NEAR(stateVector(stick, "input").x, c.input.x, 1e-4f);
        EXPECT_NEAR(stateVector(stick, "input").y, c.input.y, 1e-4f);
        EXPECT_NEAR(stateNumber(stick, "Horizontal"), c.input.x, 1e-4f);
        EXPECT_NEAR(stateVector(stick, "handlePosition").x, c.handle.x, 1e-3f);
    }
    // Lifting must clear both axes and recentre the handle, or the last push would go on after the
    // finger has left.
    lift();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
    EXPECT_EQ(handle->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(JoystickTest, DeadZoneSnappingAndAxisOptions) {
    // A value past the dead zone is passed on unchanged, not rescaled from the zone's edge: 0.5
    // stays 0.5 with a zone of 0.2. Snapping turns an axis into -1, 0 or 1 by the direction of the
    // push, so (0.4, 0.4) gives (1, 1) while (0.6, 0.1) gives (1, 0). With one axis only, the
    // other is left out before snapping: (-0.3, 0.9) points mostly up, yet still gives -1
    // sideways.
    struct Case {
        const char* what;
        float deadZone;
        bool snapX, snapY;
        AxisOptions options;
        Vector2 finger;
        float horizontal, vertical;
    } cases[] = {
        {"inside the dead zone", -0.2f, false, false, AxisOptions::Both, {210, 200}, 0, 0},
        {"past the dead zone", 0.2f, false, false, AxisOptions::Both, {250, 200}, 0.5f, 0},
        {"snap, straight up", 0, true, false, AxisOptions::Both, {200, 260}, 0, 0.6f},
        {"snap, 45 degrees", 0, true, true, AxisOptions::Both, {240, 240}, 1, 1},
        {"snap, mostly sideways", 0, true, true, AxisOptions::Both, {260, 210}, 1, 0},
        {"vertical only, sideways", 0, false, false, AxisOptions::Vertical, {290, 220}, 0, 0.2f},
        {"horizontal only, snapped", 0, true, true, AxisOptions::Horizontal, {170, 290}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one area, so the stick of the last case goes first, and a frame passes
        // before the next is added. The first case finds none to remove.
        if (Joystick* previous = area->getComponent<Joystick>()) engine.destroy(*previous);
        engine.step(kDt);
        FixedJoystick& stick = make<FixedJoystick>();
        stick.deadZone = c.deadZone;
        stick.snapX = c.snapX;
        stick.snapY = c.snapY;
        stick.axisOptions = c.options;
        start();
        // The field was written as -0.2 in the first case; by now the stick has run a frame and
        // reports a zone without the sign.
        EXPECT_GE(stick.DeadZone(), 0.0f) << "kept positive";
        press({200, 200});
        moveTo(c.finger);
        EXPECT_NEAR(axis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(axis("Vertical"), c.vertical, 1e-4f);
        lift();
    }
}

TEST_F(JoystickTest, AFloatingStickShowsUnderTheThumbAndHidesWhenItLifts) {
    FloatingJoystick& stick = make<FloatingJoystick>();
    start();
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_FALSE(stateBool(stick, "backgroundShown"));
    // The background is centred on the landing point, so the input starts at zero wherever the
    // thumb comes down. Moving 50 pixels up from there is half the radius, hence 0.5 below.
    press({90, 300});
    EXPECT_TRUE(background->gameObject().activeSelf());
    EXPECT_TRUE(stateBool(stick, "backgroundShown"));
    EXPECT_NEAR(background->screenPosition().x, 90, 1e-3f);
    EXPECT_NEAR(background->screenPosition().y, 300, 1e-3f);
    EXPECT_EQ(stick.input, (Vector2{0, 0}));
    moveTo({90, 350});
    EXPECT_NEAR(axis("Vertical"), 0.5f, 1e-4f);
    lift();
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

TEST_F(JoystickTest, ADynamicStickFollowsAThumbThatDragsPastIt) {
    DynamicJoystick& stick = make<DynamicJoystick>();
    // The sign is dropped rather than the value clamped to 0, so the threshold works as one
    // radius. At 300 pixels the thumb is three radii out, and the background moves by the two in
    // excess: 200 + 200 = 400.
    stick.moveThreshold = -1;  // kept positive
    start();
    press({200, 200});
    moveTo({500, 200});  // three radii: the background comes two radii after the thumb
    EXPECT_NEAR(background->screenPosition().x, 400, 1e-3f);
    EXPECT_NEAR(axis("Horizontal"), 1.0f, 1e-4f);
    moveTo({450, 200});  // now half a radius right of the moved centre
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(stick.MoveThreshold(), 1.0f, 1e-6f);
    EXPECT_NEAR(stateNumber(stick, "moveThreshold"), 1.0f, 1e-6f);
}

TEST_F(JoystickTest, AVariableStickSwitchesModes) {
    VariableJoystick& stick = make<VariableJoystick>();
    start();
    EXPECT_TRUE(background->gameObject().activeSelf()) << "fixed: shown where the layout put it";
    // The mode change shows at once; no frame is stepped before the checks.
    stick.SetMode(JoystickType::Floating);
    EXPECT_EQ(stateText(stick, "joystickType"), "Floating");
    EXPECT_FALSE(background->gameObject().activeSelf());
    press({100, 100});
    EXPECT_NEAR(background->screenPosition().x, 100, 1e-3f);
    lift();
    EXPECT_FALSE(background->gameObject().activeSelf());
    // The floating press left the background at (100, 100), so returning to Fixed has to restore
    // the position from the layout as well as show it.
    stick.SetMode(JoystickType::Fixed);
    EXPECT_TRUE(background->gameObject().activeSelf());
    EXPECT_NEAR(background->screenPosition().x, 200, 1e-3f) << "back at its fixed place";
    stick.SetMode(JoystickType::Dynamic);
    press({200, 200});
    moveTo({500, 200});
    EXPECT_NEAR(background->screenPosition().x, 400, 1e-3f);
}

TEST_F(JoystickTest, TwoSticksShareTheAxesAndAStickOutsideACanvasSaysSo) {
    GameObject& second = createImage(*area, "Second", RectSpec::at({1, 1}, {0, 0}, {10, 10})).gameObject();
    FixedJoystick& first = make<FixedJoystick>();
    FixedJoystick& other = second.addComponent<FixedJoystick>();
    other.background = background;
    other.handle = handle;
    // Created without a parent, this object has no canvas above it. The two sticks inside the
    // canvas must log nothing for the count of one to hold.
    GameObject& loose = engine.createObject("Loose");
    loose.addComponent<FixedJoystick>();
    start();
    EXPECT_EQ(first.m_HorizontalVirtualAxis, other.m_HorizontalVirtualAxis);
    EXPECT_EQ(Log::errorCount(), 1u) << "The Joystick is not placed inside a canvas";
}
