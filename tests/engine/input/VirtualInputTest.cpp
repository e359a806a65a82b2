/*
 * Tests on-screen axes and buttons, and how they combine with devices under a shared name. A
 * control is registered by name and then driven through update, press and release. Axis values can
 * be read at once, while a button edge made between frames shows in the next frame and lasts for
 * that one. The remaining tests cover a press from inside a component's update, misspelt names and
 * a scene change.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sl;
using sl::testing::InputRig;

TEST(VirtualInput, RegisteringANameTwiceSharesOneAxis) {
    InputRig rig;
    EXPECT_EQ(rig.input.findAxis("Horizontal"), nullptr) << "bound by default, but no on-screen axis yet";
    VirtualAxis& first = rig.input.registerAxis("Horizontal");
    VirtualAxis& second = rig.input.registerAxis("Horizontal");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(rig.input.findAxis("Horizontal"), &first);
    first.update(-0.75f);
    // No frame is stepped here: an on-screen axis value counts immediately, and it reads the same
    // through either reference.
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), -0.75f);
    EXPECT_FLOAT_EQ(second.value(), -0.75f);
}

TEST(VirtualInput, AnAxisReadsTheSourceFurthestFromZero) {
    InputRig rig;
    VirtualAxis& stick = rig.input.registerAxis("Horizontal");
    stick.update(0.4f);
    rig.input.injectKey("left", true);  // device reads -1
    rig.frame();
    // The key's -1 lies further from 0 than the stick's 0.4, so it wins outright; the two are not
    // added to -0.6.
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), -1.0f);
    rig.input.injectKey("left", false);
    rig.frame();
    // The stick was never changed, so its 0.4 shows again as soon as the key is up.
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0.4f);
    // Both keys of an axis cancel out rather than adding past the range.
    stick.update(0);
    rig.input.injectKey("left", true);
    rig.input.injectKey("right", true);
    rig.frame();
    // The keys give -1 + 1 = 0, and the stick was set to 0 first so that it cannot win instead.
    EXPECT_FLOAT_EQ(rig.input.axis("Horizontal"), 0.0f);
}

TEST(VirtualInput, ButtonEdgesLastExactlyOneFrame) {
    InputRig rig;
    VirtualButton& jump = rig.input.registerButton("Jump");
    rig.frame();
    jump.press();  // between frames: counts for the next one
    rig.frame();
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
    EXPECT_TRUE(rig.input.buttonHeld("Jump"));
    rig.frame();
    EXPECT_FALSE(rig.input.buttonPressed("Jump"));
    EXPECT_TRUE(rig.input.buttonHeld("Jump"));
    jump.release();
    rig.frame();
    EXPECT_TRUE(rig.input.buttonReleased("Jump"));
    EXPECT_FALSE(rig.input.buttonHeld("Jump"));
    rig.frame();
    EXPECT_FALSE(rig.input.buttonReleased("Jump"));
}

TEST(VirtualInput, ATapBetweenFramesIsSeenAsPressedAndReleased) {
    InputRig rig;
    VirtualButton& reload = rig.input.registerButton("Reload");
    reload.press();
    reload.release();
    // Both calls came before this frame. Looking only at the final state would miss the tap, so
    // the press and the release are each remembered as an edge.
    rig.frame();
    EXPECT_TRUE(rig.input.buttonPressed("Reload"));
    EXPECT_TRUE(rig.input.buttonReleased("Reload"));
    EXPECT_FALSE(rig.input.buttonHeld("Reload"));
}

namespace {
// Presses a virtual button from its update, and records what a later component saw that frame.
struct Presser : Component {
    // Must be set before pressNow is, since onUpdate uses it without a check.
    VirtualButton* button = nullptr;
    bool pressNow = false;
    void onUpdate() override {
        if (pressNow) button->press();
        // Clearing the flag gives one press per request. The button is never released, so later
        // frames find it held but without a press edge.
        pressNow = false;
    }
};
// Adds one entry per frame, telling whether Fire4 had a press edge at the moment this component
// updated. The input pointer must be set before the first frame.
struct Watcher : Component {
    InputSystem* input = nullptr;
    std::vector<bool> pressed;
    void onUpdate() override { pressed.push_back(input->buttonPressed("Fire4")); }
};
}  // namespace

TEST(VirtualInput, APressDuringAFrameCountsForTheRestOfThatFrame) {
    InputRig rig;
    GameObject& o = rig.engine.createObject("controls");
    // The test relies on Presser updating before Watcher, so it is added first; the other way
    // round, the watcher would read the button before it was pressed.
    auto& presser = o.addComponent<Presser>();
    presser.button = &rig.input.registerButton("Fire4");
    auto& watcher = o.addComponent<Watcher>();
    watcher.input = &rig.input;
    rig.frame();
    presser.pressNow = true;
    rig.frame();
    rig.frame();
    EXPECT_EQ(watcher.pressed, (std::vector<bool>{false, true, false}));
}

TEST(VirtualInput, DeviceAndOnScreenSourcesShareAButtonName) {
    InputRig rig;
    VirtualButton& onScreen = rig.input.registerButton("Jump");
    rig.input.injectKey("space", true);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonPressed("Jump"));
    onScreen.press();
    // The key comes up in the same frame in which the on-screen button goes down. The combined
    // state never drops, so there must be no release edge until the last source lets go.
    rig.input.injectKey("space", false);
    rig.frame();
    EXPECT_TRUE(rig.input.buttonHeld("Jump")) << "the on-screen button still holds it";
    EXPECT_FALSE(rig.input.buttonReleased("Jump"));
    onScreen.release();
    rig.frame();
    EXPECT_TRUE(rig.input.buttonReleased("Jump"));
}

TEST(VirtualInput, UnknownNamesReadIdleAndAreReportedOnce) {
    InputRig rig;
    rig.frame();
    // Reset after a first frame, so that messages from start-up do not enter the count.
    Log::resetCounters();
    EXPECT_FLOAT_EQ(rig.input.axis("Horizonal"), 0.0f);
    EXPECT_FLOAT_EQ(rig.input.axis("Horizonal"), 0.0f);
    EXPECT_FALSE(rig.input.buttonHeld("Jmup"));
    // Three reads of two unknown names give two warnings.
    EXPECT_EQ(Log::warningCount(), 2u) << "one warning per misspelt name, not per read";
    EXPECT_NE(Log::recentProblems().back().find("Jmup"), std::string::npos);
}

TEST(VirtualInput, ASceneChangeLetsGoOfOnScreenControls) {
    InputRig rig;
    rig.engine.registerScene("Next", [](Engine&) {});
    VirtualAxis& v = rig.input.registerAxis("Vertical");
    VirtualButton& sprint = rig.input.registerButton("Sprint");
    v.update(1);
    sprint.press();
    rig.frame();
    ASSERT_TRUE(rig.input.buttonHeld("Sprint"));
    rig.engine.loadScene("Next");
    // Nothing calls update(0) or release(), so the scene change alone has to clear both controls
    // within these two frames.
    rig.frame();
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 0.0f);
    EXPECT_FALSE(rig.input.buttonHeld("Sprint"));
}
