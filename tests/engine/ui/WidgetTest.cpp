/*
 * Drives buttons, sliders, toggles and on-screen controls through injected touches, mouse input
 * and keys, then checks the state they leave behind. Each test builds its widgets under the rig's
 * root, and the rig's helpers step the engine after injecting, because input reaches a widget only
 * when a frame runs. Direct calls such as click or setValue are checked without a frame. Positions
 * are screen pixels, which equal canvas units except in the stick test, where the canvas scale is
 * 2.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::testing::UiRig;

namespace {
// A 200 x 100 button centred at (640, 360).
Button& centreButton(UiRig& rig, int& clicks) {
    // The rectangle spans x 540 to 740 and y 310 to 410; the tests pick their press and release
    // points against these edges.
    Button& b = createButton(rig.root, "Button", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 100}), "Go");
    b.onClick.add([&clicks] { ++clicks; });
    return b;
}
}  // namespace

TEST(Buttons, ClickOnReleaseOverTheButton) {
    UiRig rig;
    int clicks = 0;
    centreButton(rig, clicks);
    rig.fingerDown({640, 360});
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    // The release is away from the press point but still inside the button, so a small slide keeps
    // the click.
    rig.fingerUp({700, 380});
    EXPECT_EQ(clicks, 1);
    rig.click({560, 330});  // the mouse, near a corner
    EXPECT_EQ(clicks, 2);
}

TEST(Buttons, SlidingOffBeforeReleaseIsNoClick) {
    UiRig rig;
    int clicks = 0;
    centreButton(rig, clicks);
    rig.fingerDown({640, 360});
    rig.fingerMove({900, 360});
    rig.fingerUp({900, 360});
    EXPECT_EQ(clicks, 0);
}

TEST(Buttons, ADisabledButtonIgnoresClicksAndBlocksWhatIsUnder) {
    UiRig rig;
    int under = 0, clicks = 0;
    Button& below = createButton(rig.root, "Below", RectSpec::fill());
    below.onClick.add([&under] { ++under; });
    // Created after Below under the same parent, so it lies on top where the two overlap.
    Button& b = centreButton(rig, clicks);
    b.setInteractable(false);
    rig.tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // The disabled button still takes the hit, so the press does not fall through to the
    // full-screen button beneath.
    EXPECT_EQ(under, 0);
    // The result of click tells whether the click was accepted, and a disabled button refuses
    // calls from code as well as presses.
    EXPECT_FALSE(b.click());
    b.setInteractable(true);
    rig.tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.click());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(under, 0);
}

TEST(Buttons, TintsFollowTheState) {
    UiRig rig;
    int clicks = 0;
    Button& b = centreButton(rig, clicks);
    ColorTints tints;
    tints.normal = UiColor(1, 1, 1);
    tints.pressed = UiColor(0.5f, 0.5f, 0.5f);
    tints.disabled = UiColor(1, 1, 1, 0.25f);
    b.setColors(tints);
    Graphic* face = b.targetGraphic();
    ASSERT_NE(face, nullptr);
    // The drawn colour is the graphic's own colour times the tint of the current state, channel by
    // channel: red times the pressed grey gives (0.5, 0, 0), and the disabled tint brings alpha
    // down to 0.25.
    face->color = UiColor(1, 0, 0);
    EXPECT_EQ(face->drawColor(), UiColor(1, 0, 0));
    rig.fingerDown({640, 360});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(face->drawColor(), UiColor(0.5f, 0, 0));
    rig.fingerUp({640, 360});
    EXPECT_EQ(face->drawColor(), UiColor(1, 0, 0));
    b.setInteractable(false);
    EXPECT_EQ(face->drawColor(), UiColor(1, 0, 0, 0.25f));
}

TEST(Buttons, HandlersMayBeRemovedAndAddedWhileClicking) {
    UiRig rig;
    Button& b = createButton(rig.root, "B", RectSpec::fill());
    std::vector<int> calls;
    int second = 0;
    // The captured id is filled in only after this handler is added, so it has to be captured by
    // reference. On the first click this handler removes the second before its turn, and the one
    // it adds waits for the next click, giving {1}. On the second click the id is already gone,
    // which does no harm, and one handler from the first click runs, giving {1, 1, 3}.
    b.onClick.add([&] {
        calls.push_back(1);
        b.onClick.remove(second);
        b.onClick.add([&] { calls.push_back(3); });
    });
    second = b.onClick.add([&] { calls.push_back(2); });
    b.click();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    b.click();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Sliders, PressAndDragSetTheValueAlongTheSlider) {
    UiRig rig;
    // 400 wide, from x = 100 to 500, range 0 .. 2.
    Slider& s = createSlider(rig.root, "Slider", RectSpec::at({0, 0}, {100, 100}, {400, 40}), 0, 2, 0);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    // The value follows the finger's share of the width: (200 - 100) / 400 of the range 2 is 0.5,
    // and x = 400 later gives 1.5.
    rig.fingerDown({200, 110});
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    rig.fingerMove({400, 300});  // dragging off the slider keeps controlling it
    EXPECT_FLOAT_EQ(s.value(), 1.5f);
    rig.fingerMove({900, 100});
    EXPECT_FLOAT_EQ(s.value(), 2.0f) << "clamped to the range";
    // Past the right end the value stays at 2, so neither this move nor the release adds an entry
    // to the list.
    rig.fingerMove({950, 100});
    rig.fingerUp({950, 100});
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.5f, 2.0f})) << "handlers run only when the value changes";
}

TEST(Sliders, FillAndHandleShowTheValue) {
    UiRig rig;
    Slider& s = createSlider(rig.root, "Slider", RectSpec::at({0, 0}, {100, 100}, {400, 40}), 0, 100, 25);
    GameObject* fill = childObject(s.gameObject(), "Fill");
    GameObject* handle = childObject(s.gameObject(), "Handle");
    ASSERT_TRUE(fill && handle);
    // The fill is sized by its right anchor: 25 out of 100 puts it at 0.25, which is 100 of the
    // 400 units, and the handle sits at 100 + 100 = 200.
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax().x, 0.25f);
    EXPECT_NEAR(fill->getComponent<RectTransform>()->screenRect().width, 100, 1e-3);
    EXPECT_NEAR(handle->getComponent<RectTransform>()->screenPosition().x, 200, 1e-3);
    s.setValue(100);
    EXPECT_NEAR(fill->getComponent<RectTransform>()->screenRect().width, 400, 1e-3);
}

TEST(Sliders, ValuesStayInRangeAndWholeNumbersRound) {
    UiRig rig;
    Slider& s = createSlider(rig.root, "Slider", RectSpec::at({0, 0}, {0, 0}, {100, 20}), 0, 10, 3);
    // Just two calls below raise an event: -4 clamped to 0, and 6.6 rounded to 7. Setting the
    // current value, a range that still contains the value, and the call without notification stay
    // silent.
    int events = 0;
    s.onValueChanged.add([&](float) { ++events; });
    s.setValue(3);
    EXPECT_EQ(events, 0);
    s.setValue(-4);
    EXPECT_FLOAT_EQ(s.value(), 0);
    s.setWholeNumbers(true);
    s.setValue(6.6f);
    EXPECT_FLOAT_EQ(s.value(), 7);
    s.setRange(10, 5);  // put in order, the value clamped into it
    EXPECT_FLOAT_EQ(s.minValue(), 5);
    EXPECT_FLOAT_EQ(s.value(), 7);
    s.setValueWithoutNotify(9);
    EXPECT_EQ(events, 2);
    s.setInteractable(false);  // a read-out: presses change nothing
    // If the slider took this press, a tenth of the way along the range 5 to 10, the value would
    // drop from 9.
    rig.tap({10, 10});
    EXPECT_FLOAT_EQ(s.value(), 9);
}

TEST(Toggles, AClickFlipsTheStateAndTellsTheHandlers) {
    UiRig rig;
    Toggle& t = createToggle(rig.root, "Sound", RectSpec::at({0, 0}, {0, 0}, {40, 40}), true);
    std::vector<bool> seen;
    t.onValueChanged.add([&](bool on) { seen.push_back(on); });
    Graphic* check = t.checkmark();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->enabled());
    rig.tap({20, 20});
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check->enabled());
    rig.click({5, 5});
    EXPECT_TRUE(t.isOn());
    t.setIsOnWithoutNotify(false);
    // The state is already off after the silent change, so this call changes nothing and the
    // handlers are not told.
    t.setIsOn(false);
    t.setInteractable(false);
    rig.tap({20, 20});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(t.isOn());
}

TEST(OnScreenControls, ButtonsAndAxesOfTheVirtualLayerFollowTheFinger) {
    UiRig rig;
    Image& jump = createImage(rig.root, "Jump", RectSpec::at({1, 0}, {-50, 50}, {80, 80}));
    jump.gameObject().addComponent<VirtualButtonControl>("Jump");
    Image& edge = createImage(rig.root, "Right", RectSpec::at({0, 0}, {50, 50}, {80, 80}));
    edge.gameObject().addComponent<VirtualButtonControl>("", "CoverRight", 1.0f);
    // The pressed state lasts for the one frame in which the finger lands, while the held state
    // lasts until it lifts.
    rig.fingerDown({1200, 90});
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
    EXPECT_TRUE(rig.input.buttonHeld("Jump"));
    rig.frame();
    EXPECT_FALSE(rig.input.buttonPressed("Jump"));
    EXPECT_TRUE(rig.input.buttonHeld("Jump"));
    // A second finger works its own control while the first still holds Jump, so the fingers need
    // different ids.
    rig.fingerDown({90, 90}, 2);
    EXPECT_FLOAT_EQ(rig.input.axis("CoverRight"), 1.0f);
    rig.fingerUp({1200, 90});
    EXPECT_TRUE(rig.input.buttonReleased("Jump"));
    rig.fingerUp({90, 90}, 2);
    EXPECT_FLOAT_EQ(rig.input.axis("CoverRight"), 0.0f);
}

TEST(OnScreenControls, HidingAHeldControlReleasesItsButton) {
    UiRig rig;
    Image& fire = createImage(rig.root, "Fire", RectSpec::fill());
    fire.gameObject().addComponent<VirtualButtonControl>("Fire1");
    rig.fingerDown({100, 100});
    ASSERT_TRUE(rig.input.buttonHeld("Fire1"));
    // The finger is never lifted here, so the release has to come from the control being hidden.
    fire.gameObject().setActive(false);
    rig.frame();
    EXPECT_FALSE(rig.input.buttonHeld("Fire1")) << "a dialog over the HUD must not leave the trigger held";
}

namespace {
// A movement stick as a game would build one on pointer events: the finger's offset from the
// background's centre, in radii, clamped to the unit circle, written to two virtual axes.
struct TestStick : Component, PointerHandler {
    // Both axes are null until the first frame registers them, and the pointer handlers use them
    // unchecked, so a frame must run before the stick is touched.
    VirtualAxis* horizontal = nullptr;
    VirtualAxis* vertical = nullptr;
    void onFirstFrame() override {
        InputSystem* input = engine().system<InputSystem>();
        horizontal = &input->registerAxis("Horizontal");
        vertical = &input->registerAxis("Vertical");
    }
    // A press counts as a drag, so touching away from the centre deflects the stick at once.
    void onPointerDown(const PointerEvent& e) override { onDrag(e); }
    void onDrag(const PointerEvent& e) override {
        const RectTransform* rt = getComponent<RectTransform>();
        const Vector2 radius = rt->size() * 0.5f;
        // The size is in canvas units but the event position is in pixels, so the radius is
        // multiplied by the canvas scale before dividing.
        const float scale = rt->canvas()->scaleFactor();
        // The screen position marks the centre only because the test gives the stick a pivot of
        // (0.5, 0.5).
        Vector2 v = e.position - rt->screenPosition();
        v = {v.x / (radius.x * scale), v.y / (radius.y * scale)};
        // Clamping the length keeps the direction: 400 pixels straight down is (0, -2.5) in radii
        // and becomes (0, -1).
        v = Vector2::clampMagnitude(v, 1);
        horizontal->update(v.x);
        vertical->update(v.y);
    }
    // Canceled releases arrive here too, so the axes return to zero in that case as well.
    void onPointerUp(const PointerEvent&) override {
        horizontal->update(0);
        vertical->update(0);
    }
};
}  // namespace

TEST(OnScreenControls, AStickBuiltOnPointerEventsDrivesTheMovementAxes) {
    UiRig rig;
    rig.ui.setScreenSize(2560, 1440);  // canvas scale 2
    Image& stick = createImage(rig.root, "Stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {160, 160}});
    stick.gameObject().addComponent<TestStick>();
    rig.frame();
    const Vector2 centre{400, 400};
    rig.fingerDown(centre);
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0);
    rig.fingerMove(centre + Vector2{80, 0});  // half the radius of 80 units = 160 pixels
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0.5f);
    rig.fingerMove(centre + Vector2{0, -400});  // far outside the stick, still its finger
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), -1);
    // The key goes down while the stick is still deflected the other way, so the check after the
    // release shows the axis passing from one source to the other.
    rig.input.injectKey("up", true);
    rig.fingerUp(centre + Vector2{0, -400});
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 1) << "released stick: the key's value shows";
}

TEST(Buttons, LosingFocusWhilePressedIsNoClick) {
    UiRig rig;
    int clicks = 0;
    centreButton(rig, clicks);
    rig.input.injectMouseMove({640, 360});
    rig.input.injectMouseButton(0, true);
    rig.frame();
    // The pointer is still over the button when everything is released, so position alone would
    // count as a click; the canceled press must not.
    rig.input.injectReleaseAll();
    rig.frame();
    EXPECT_EQ(clicks, 0);
    rig.fingerDown({640, 360});
    rig.input.injectReleaseAll();
    rig.frame();
    EXPECT_EQ(clicks, 0);
}
