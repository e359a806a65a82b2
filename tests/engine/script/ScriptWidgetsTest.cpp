// Driving the UI and the input layers from a script, against the test menu of ScriptHarness.h.
#include "ScriptHarness.h"

#include <gtest/gtest.h>

using namespace sl;
using sl::test::PointerProbe;
using sl::test::ScriptHarness;
using nlohmann::json;

namespace {

// Takes the first line in output order whose log text matches exactly, so each text a test looks
// up should be logged once. Frames count from 1, which keeps -1 free to mean that the text was not
// logged.
int logFrame(const ScriptHarness& h, std::string_view text) {
    for (const json& j : h.lines())
        if (j.contains("log") && j["log"] == text) return j["frame"];
    return -1;
}

// What the game reads from the input system in each frame's update.
class InputProbe : public Component {
public:
    struct Frame {
        int frame;
        bool jumpPressed, jumpHeld, jumpReleased;
        bool firePressed, fireReleased;
        float horizontal;
        bool spacePressed, spaceHeld, spaceReleased;
    };
    std::vector<Frame> frames;
    // A missing frame fails the test but does not stop it, and the first record stands in so that
    // there is something to refer to. That needs at least one update to have run before the call.
    const Frame& at(int frame) const {
        for (const Frame& f : frames)
            if (f.frame == frame) return f;
        ADD_FAILURE() << "no record of frame " << frame;
        return frames.front();
    }
    void onUpdate() override {
        const InputSystem& in = *engine().system<InputSystem>();
        // The values are matched to the fields of Frame by position. Most of them are bools, so a
        // swapped pair would still compile and the tests would then read the wrong state.
        frames.push_back({engine().time().frameCount, in.buttonPressed("Jump"), in.buttonHeld("Jump"),
                          in.buttonReleased("Jump"), in.buttonPressed("Fire1"), in.buttonReleased("Fire1"),
                          in.axis("Horizontal"), in.keyPressed("space"), in.keyHeld("space"), in.keyReleased("space")});
    }
};

}  // namespace

// Frames add up over the script: Play is pressed in 1 and released in 2, Shop takes 3 and 4,
// Menu/Play takes 5 and 6, and the log runs in 7. The disabled Shop button therefore costs the
// same two frames as a working one. The bare name and the full path reach the same button.
TEST(ScriptWidgets, ClicksReachTheRightButtonsAndNotDisabledOnes) {
    ScriptHarness h("click Play\nclick Shop\nclick Menu/Play\nlog done\n");
    h.buildMenu();
    EXPECT_EQ(h.run(), 0) << h.err.str();
    // Each click presses in one frame and releases in the next, which is when the button fires; the
    // next command runs in the frame after, with the click already seen.
    EXPECT_EQ(h.menu.playClickFrames, (std::vector<int>{2, 6}));
    EXPECT_EQ(h.menu.shopClicks, 0) << "a button that is not interactable ignores the click";
    EXPECT_EQ(logFrame(h, "done"), 7);
    EXPECT_TRUE(h.menu.volumeChanges.empty()) << "no click strayed onto the slider";
    EXPECT_TRUE(h.menu.pad->events.empty());
    EXPECT_EQ(h.input->touchCount(), 0) << "every scripted finger was lifted";
}

// A drag of n steps gives n + 2 events, one per frame: the press in frame 1, the moves in frames 2
// to 5 and the release in frame 6. With 4 steps, each move is (120 / 4, -60 / 4) = (30, -15).
TEST(ScriptWidgets, DragMovesThePointerByItsDeltaInEqualSteps) {
    ScriptHarness h("drag Pad 120 -60 4\nlog after\n");
    h.buildMenu();
    EXPECT_EQ(h.run(), 0) << h.err.str();
    const auto& ev = h.menu.pad->events;
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].type, 'd');
    EXPECT_EQ(ev[0].frame, 1);
    EXPECT_EQ(ev[0].position, Vector2(240, 360)) << "pressed on the widget's centre";
    Vector2 total;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ev[i].type, 'm');
        EXPECT_EQ(ev[i].frame, 1 + i);
        EXPECT_NEAR(ev[i].delta.x, 30, 1e-4);
        EXPECT_NEAR(ev[i].delta.y, -15, 1e-4);
        total += ev[i].delta;
    }
    // The sum is checked apart from the single steps, with a wider tolerance because the small
    // errors of four float additions can pile up.
    EXPECT_NEAR(total.x, 120, 1e-3);
    EXPECT_NEAR(total.y, -60, 1e-3);
    EXPECT_EQ(ev[5].type, 'u');
    EXPECT_EQ(ev[5].frame, 6);
    // The release happens at the end of the path, (240 + 120, 360 - 60), and adds no movement of
    // its own.
    EXPECT_EQ(ev[5].position, Vector2(360, 300));
    EXPECT_EQ(logFrame(h, "after"), 7);
}

TEST(ScriptWidgets, DragAlongASliderSetsItsValueAsAFingerWould) {
    ScriptHarness h("drag Volume 100 0 4\n");
    h.buildMenu();
    EXPECT_EQ(h.run(), 0) << h.err.str();
    // Pressed at the middle of the 400-pixel track (0.5), then moved a quarter of it to the right.
    ASSERT_FALSE(h.menu.volumeChanges.empty());
    // The test menu's slider starts at 0.25, so the press alone already changes the value, and
    // this first change shows the jump to the pressed point before any movement.
    EXPECT_FLOAT_EQ(h.menu.volumeChanges.front(), 0.5f);
    EXPECT_FLOAT_EQ(h.menu.volume->value(), 0.75f);
}

// Two fingers are interleaved to show that they are tracked apart. Finger 0 stays on the pad
// through frames 1 to 3, while finger 1 goes down on the centre of Play, (640, 460), in frame 1
// and up in frame 2.
TEST(ScriptWidgets, TouchesArriveAsFingersOnWidgets) {
    ScriptHarness h("touch-down 0 240 360\ntouch-down 1 640 460\nwait 1\n"
                    "touch-move 0 250 380\ntouch-up 1\nwait 1\ntouch-up 0\nwait 1\n");
    h.buildMenu();
    // Runs just the first frame, up to the first wait. The count of two has to be read here,
    // because by the end of the script both fingers are up again.
    h.step();
    EXPECT_EQ(h.input->touchCount(), 2) << "both fingers are down in the frame the commands ran";
    EXPECT_EQ(h.run(), 0) << h.err.str();
    const auto& ev = h.menu.pad->events;
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, 'd');
    EXPECT_EQ(ev[0].position, Vector2(240, 360));
    EXPECT_EQ(ev[1].type, 'm');
    // The script gives absolute positions and the widget receives the difference: (250, 380) -
    // (240, 360).
    EXPECT_EQ(ev[1].delta, Vector2(10, 20));
    EXPECT_EQ(ev[2].type, 'u');
    EXPECT_EQ(ev[2].position, Vector2(250, 380)) << "lifted where it last was";
    EXPECT_EQ(h.menu.playClickFrames, (std::vector<int>{2})) << "the second finger tapped Play";
    EXPECT_EQ(h.input->touchCount(), 0);
}

// Commands without a duration share a frame, so the first wait of 2 puts Jump down, the axis and
// the log all in frame 3, and the second puts Jump up in frame 5. The probe reads the input during
// the update of those same frames, which shows that a command's effect is not delayed to the next
// one.
TEST(ScriptWidgets, VirtualButtonsAxesAndKeysArriveInTheFrameTheyAreSet) {
    ScriptHarness h("wait 2\nbutton Jump down\naxis Horizontal 0.5\nlog set\nwait 2\nbutton Jump up\n"
                    "log released\nkey space tap\nlog tapped\nbutton Fire1 tap\nwait 1\n");
    h.input->registerButton("Jump");
    h.input->registerButton("Fire1");
    h.input->registerAxis("Horizontal");
    InputProbe& probe = h.engine.createObject("Probe").addComponent<InputProbe>();
    EXPECT_EQ(h.run(), 0) << h.err.str();

    ASSERT_EQ(logFrame(h, "set"), 3);
    // Frame 2 is still inside the wait, so it gives the state before the commands, against which
    // the change in frame 3 is measured.
    EXPECT_FALSE(probe.at(2).jumpHeld);
    EXPECT_EQ(probe.at(2).horizontal, 0);
    EXPECT_TRUE(probe.at(3).jumpPressed);
    EXPECT_TRUE(probe.at(3).jumpHeld);
    EXPECT_EQ(probe.at(3).horizontal, 0.5f);
    // Pressed lasts for a single frame while held goes on until the button is let go.
    EXPECT_FALSE(probe.at(4).jumpPressed);
    EXPECT_TRUE(probe.at(4).jumpHeld);
    EXPECT_EQ(probe.at(4).horizontal, 0.5f) << "an axis keeps its value until set again";

    ASSERT_EQ(logFrame(h, "released"), 5);
    EXPECT_TRUE(probe.at(5).jumpReleased);
    EXPECT_FALSE(probe.at(5).jumpHeld);
    // The key tap: down in frame 5, up in frame 6, and the script goes on in frame 7.
    EXPECT_TRUE(probe.at(5).spacePressed);
    EXPECT_TRUE(probe.at(5).spaceHeld);
    EXPECT_TRUE(probe.at(6).spaceReleased);
    EXPECT_FALSE(probe.at(6).spaceHeld);
    ASSERT_EQ(logFrame(h, "tapped"), 7);
    // The tap of Fire1 follows the log without a wait, so it goes down in frame 7 as well and
    // comes up in frame 8.
    EXPECT_TRUE(probe.at(7).firePressed);
    EXPECT_FALSE(probe.at(7).fireReleased);
    EXPECT_TRUE(probe.at(8).fireReleased);
}

TEST(ScriptWidgets, DumpUiListsExactlyTheActiveWidgets) {
    ScriptHarness h("dump ui\nwait 2\ndump ui\n");
    h.buildMenu();
    // Gives the sprite a name without loading a picture, so that the dump has something to report
    // for the button's face. It must be set before the first step, which is when the first dump is
    // written.
    if (Image* face = h.menu.play->gameObject().getComponent<Image>()) face->sprite.name = "Button_Play";
    h.step();
    h.menu.options->setActive(true);  // shown between the two dumps
    EXPECT_EQ(h.run(), 0) << h.err.str();
    const auto dumps = h.dumps("ui");
    ASSERT_EQ(dumps.size(), 2u);

    // Keeps the order of the dump, so the comparisons below check the order as well as the set of
    // widgets: parents come before their children, and siblings follow one another.
    auto paths = [](const json& dump) {
        std::vector<std::string> out;
        for (const json& w : dump["widgets"]) out.push_back(w["path"]);
        return out;
    };
    const std::vector<std::string> menu{"Menu",        "Menu/Play",   "Menu/Play/Text",
                                        "Menu/Shop",   "Menu/Shop/Text", "Menu/Volume",
                                        "Menu/Volume/Background", "Menu/Volume/Fill", "Menu/Volume/Handle",
                                        "Menu/Pad"};
    EXPECT_EQ(paths(dumps[0]), menu) << "the inactive panel and the disabled canvas are left out";
    std::vector<std::string> withOptions = menu;
    // The panel comes after the other children of Menu, so its three entries can simply be
    // appended to the first list.
    for (const char* p : {"Menu/Options", "Menu/Options/Back", "Menu/Options/Back/Text"}) withOptions.push_back(p);
    EXPECT_EQ(paths(dumps[1]), withOptions);

    // Looks in the first dump and returns a copy. A path that is not listed gives a null value,
    // which fails the comparison instead of ending the search with an error.
    auto widget = [&](const std::string& path) {
        for (const json& w : dumps[0]["widgets"])
            if (w["path"] == path) return w;
        return json();
    };
    // The whole object is compared, so a field added to or dropped from the dump fails here too.
    // The rectangle is x, y, width and height, which puts its centre at (640, 460), the point the
    // touch test taps.
    EXPECT_EQ(widget("Menu/Play"), json::parse(R"({"path": "Menu/Play", "kind": "Button", "text": "Play",
        "interactable": true, "value": null, "colour": "#FFFFFFFF", "sprite": "Button_Play",
        "alignment": "MiddleCenter", "rect": [540, 430, 200, 60]})")) << "a button shows the name of the face it wears";
    const json shop = widget("Menu/Shop");
    EXPECT_EQ(shop["sprite"], nullptr) << "a flat colour has no picture to name";
    EXPECT_EQ(shop["interactable"], false);
    EXPECT_EQ(shop["colour"], "#C8C8C880") << "drawn in the disabled tint";
    const json volume = widget("Menu/Volume");
    EXPECT_EQ(volume["kind"], "Slider");
    EXPECT_EQ(volume["value"], 0.25);
    EXPECT_EQ(volume["text"], nullptr);
    const json caption = widget("Menu/Play/Text");
    EXPECT_EQ(caption["kind"], "Text");
    EXPECT_EQ(caption["text"], "Play");
    EXPECT_EQ(caption["interactable"], nullptr);
    EXPECT_EQ(widget("Menu")["kind"], "Canvas");
}

TEST(ScriptWidgets, WaitUntilWidgetGoesOnWhenItIsShown) {
    ScriptHarness h("wait-until-widget Back 2\nclick Back\n");
    h.buildMenu();
    // These ten frames have to fit inside the limit of 2 seconds, or the wait would end in the
    // timeout error that the table of errors below expects for a widget that stays hidden.
    for (int i = 0; i < 10; ++i) h.step();
    EXPECT_FALSE(h.runner->finished());
    h.menu.options->setActive(true);
    EXPECT_EQ(h.run(), 0) << h.err.str();
    EXPECT_EQ(h.menu.backClicks, 1);
}

TEST(ScriptWidgets, ClickingIntoALevelAndWaitingForIt) {
    // The 1 after the scene's name is the time limit in seconds and not part of the name.
    ScriptHarness h("click Play\nwait-until-scene Level 1\nlog in\n");
    h.buildMenu();
    h.menu.playOpensLevel = true;
    EXPECT_EQ(h.run(), 0) << h.err.str();
    EXPECT_EQ(h.engine.activeSceneName(), "Level");
    EXPECT_EQ(logFrame(h, "in"), 3) << "clicked in frame 2, the scene opened at its end";
}

TEST(ScriptErrors, EachErrorExitsWithThreeAndNamesItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    // The cases also pin down how widgets are found. A bare name or a full path from the canvas
    // will do, but a partial path such as Options/Back will not. Inactive widgets are found as
    // well, which is why they get a message of their own and why Text is ambiguous between 4
    // widgets when the visible menu has two.
    const Case cases[] = {
        // Found before anything runs.
        {"log a\nclik Play\n", 2, "unknown command 'clik'"},
        {"log a\nwait 1\n\ndrag Pad 5 x 3\n", 4, "bad number 'x'"},
        // Found when the command runs.
        {"log a\nclick Nowhere\n", 2, "click: there is no widget 'Nowhere'"},
        {"wait 1\nclick Back\n", 2, "click: the widget 'Menu/Options/Back' is not active"},
        {"click Fire\n", 1, "the widget 'Hidden HUD/Fire' is not active"},
        {"drag Options/Back 5 5 2\n", 1, "there is no widget 'Options/Back'"},
        {"drag Menu/Options/Back 5 5 2\n", 1, "drag: the widget 'Menu/Options/Back' is not active"},
        {"click Text\n", 1, "'Text' names 4 widgets"},
        {"log a\nwait-until-widget Back 0.25\n", 2, "wait-until-widget: after 0.25 s, the widget 'Menu/Options/Back' is not active"},
        {"wait-until-widget Later 0.25\n", 1, "after 0.25 s, there is no widget 'Later'"},
        {"wait-until-scene Level 0.25\n", 1, "the scene 'Level' is not active after 0.25 s"},
        {"wait-until-scene Nowhere\n", 1, "there is no scene named 'Nowhere'"},
        {"touch-move 3 1 1\n", 1, "touch-move: finger 3 is not down"},
        {"touch-down 0 1 1\ntouch-down 0 2 2\n", 2, "finger 0 is already down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh harness for each case keeps the error text, the exit code and any finger left
        // down from reaching the next one.
        ScriptHarness h(c.script);
        h.buildMenu();
        EXPECT_EQ(h.run(), 3);
        EXPECT_EQ(h.engine.exitCode(), 3);
        const std::string expected = "test.script:" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix. For the second case the prefix is "test.script:4: ".
        EXPECT_EQ(h.err.str().rfind(expected, 0), 0u) << h.err.str();
        EXPECT_NE(h.err.str().find(c.says), std::string::npos) << h.err.str();
    }
}

// The mistake is on the last line and the three lines before it are valid, so a runner that
// checked lines as it reached them would have stored the preference and written the log.
TEST(ScriptErrors, AScriptWithMistakesRunsNothing) {
    ScriptHarness h("pref Money int 5\nlog start\nclick Play\nquit 2x\n");
    h.buildMenu();
    EXPECT_EQ(h.run(), 3);
    EXPECT_EQ(h.engine.time().frameCount, 1) << "refused in the first frame";
    EXPECT_EQ(h.out.str(), "");
    EXPECT_FALSE(h.prefs.hasKey("Money"));
    // A click fires on the release, one frame after the press. Without further frames, a click
    // begun in the first frame would go unnoticed.
    h.engine.runFrames(3);
    EXPECT_TRUE(h.menu.playClickFrames.empty());
}

// The drag fails in frame 2, after the wait. What the earlier lines did is kept and not rolled
// back, and the later line does not run.
TEST(ScriptErrors, ARuntimeErrorLeavesTheStateAsItWas) {
    ScriptHarness h("pref Before int 1\ntouch-down 0 240 360\nwait 1\ndrag Menu/Options/Back 50 0 3\n"
                    "pref After int 2\n");
    h.buildMenu();
    EXPECT_EQ(h.run(), 3);
    h.engine.runFrames(5);  // the game goes on; the script does not
    EXPECT_EQ(h.prefs.getInt("Before"), 1);
    EXPECT_FALSE(h.prefs.hasKey("After"));
    EXPECT_EQ(h.input->touchCount(), 1) << "only the finger of line 2: the failed drag pressed nothing";
    EXPECT_EQ(h.menu.backClicks, 0);
    // The press is the pad's single event: the error does not lift the finger, so no release
    // arrives in the frames that follow.
    ASSERT_EQ(h.menu.pad->events.size(), 1u);
    EXPECT_EQ(h.menu.pad->events[0].type, 'd');
}

TEST(ScriptErrors, MissingServicesAreErrorsOfTheirLine) {
    ScriptHarness h("log a\npref Money int 5\n", false);
    EXPECT_EQ(h.run(), 3);
    EXPECT_NE(h.err.str().find("test.script:2: pref: there is no preference store"), std::string::npos) << h.err.str();

    ScriptHarness d("dump profile\n", false);
    EXPECT_EQ(d.run(), 3);
    EXPECT_NE(d.err.str().find("test.script:1: dump profile: there is no preference store"), std::string::npos);
}

// The engine is put together by hand to leave out the UI system. The canvas and the button do
// exist, so the click cannot fail for want of a widget, and the missing system is the one thing
// left to report.
TEST(ScriptErrors, PointerCommandsNeedTheUiSystem) {
    Engine engine;
    std::ostringstream out, err;
    ScriptRunner& runner =
        engine.addSystem(std::make_unique<ScriptRunner>(parseScript("click Play\n", "bare.script"), out, err));
    engine.addSystem(std::make_unique<InputSystem>());
    GameObject& canvas = engine.createObject("Menu");
    canvas.addComponent<Canvas>();
    createButton(canvas, "Play", RectSpec::at({0.5f, 0.5f}, {0, 0}, {100, 40}), "Play");
    engine.runFrames(3);
    EXPECT_EQ(runner.exitCode(), 3);
    // Comparing the whole text also shows that the error is written once, although three frames
    // were run.
    EXPECT_EQ(err.str(), "bare.script:1: click: there is no UI system to take the pointer\n");
    EXPECT_EQ(engine.system<InputSystem>()->touchCount(), 0);
}
