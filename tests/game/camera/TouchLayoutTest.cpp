/*
 * Checks how the places, sizes and opacity of the touch controls are stored, edited and restored.
 * The first test saves and loads a layout directly, then feeds the loader damaged files. The
 * others open whole levels: one edits the layout through the pause dialog and opens a second level
 * to see it kept, the other puts a bad file in place before a level reads it. They share the
 * fixture's layout file, which a level reads when it opens, so the file must be written before
 * openLevel.
 */
#include "LevelTouchFixture.h"

#include "engine/ui/Button.h"
#include "game/camera/TouchControlLayout.h"
#include "game/camera/TouchLayoutEditor.h"
#include "game/level/DialogCanvas.h"

#include <fstream>

using namespace sl;
using sl::testing::LevelTouchTest;

namespace {

// All fragments must be found in one and the same logged line; fragments spread over two lines do
// not count.
bool logged(const std::vector<std::string_view>& fragments) {
    for (const std::string& line : Log::recentProblems()) {
        bool all = true;
        for (std::string_view f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// The temporary stream closes at the end of the statement, so the text is fully on disk before the
// caller loads it.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

TEST_F(LevelTouchTest, ALayoutIsSavedAndReadBackAndBadEntriesKeepTheirDefaults) {
    TouchLayout layout;
    layout.opacity = 0.5f;
    layout.places["Fire"] = {{-200, 220}, 1.5f};
    layout.places["Stick"] = {{260, 240}, 0.75f};
    ASSERT_TRUE(layout.save(layoutFile.path));
    TouchLayout back;
    ASSERT_TRUE(TouchLayout::load(layoutFile.path, back));
    EXPECT_FLOAT_EQ(back.opacity, 0.5f);
    ASSERT_EQ(back.places.size(), 2u);
    EXPECT_EQ(back.places["Fire"].position, (Vector2{-200, 220}));
    EXPECT_FLOAT_EQ(back.places["Stick"].scale, 0.75f);

    // What a damaged file must leave behind: the text that one log line has to hold, how many
    // control entries survive, and the opacity. An opacity of 7 is refused and stays at 0.85, yet
    // the Fire entry beside it is kept, so one bad value does not discard the rest.
    struct Case {
        const char* text;
        std::vector<std::string_view> message;
        std::size_t places;
        float opacity;
    } cases[] = {
        {"{not json", {"touch_layout.json", "not a touch layout"}, 0, 0.85f},
        {R"([1, 2])", {"touch_layout.json", "not a touch layout"}, 0, 0.85f},
        {R"({"opacity": 7, "controls": {"Fire": {"x": 1, "y": 2}}})", {"touch_layout.json: opacity", "outside"}, 1, 0.85f},
        {R"({"controls": {"Fire": {"x": "left", "y": 2}, "Aim": {"x": 1, "y": 2}}})",
         {"touch_layout.json: controls.Fire.x", "not a number"}, 1, 0.85f},
        {R"({"controls": {"Fire": {"x": 1, "y": 2, "scale": 9}}})", {"controls.Fire.scale", "outside"}, 0, 0.85f},
        {R"({"controls": {"Fire": {"x": 1}}})", {"controls.Fire", "needs both x and y"}, 0, 0.85f},
        {R"({"controls": {"Fire": 3}})", {"controls.Fire", "not an object"}, 0, 0.85f},
        {R"({"controls": []})", {"controls", "not an object"}, 0, 0.85f},
        {nullptr, {"touch_layout.json", "cannot be read", "directory"}, 0, 0.85f},  // a directory in its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "a directory in its place");
        // The path may hold a file or, after the directory case, a directory; clearing it lets
        // either kind be created.
        std::filesystem::remove_all(layoutFile.path);
        if (c.text) write(layoutFile.path, c.text);
        else std::filesystem::create_directory(layoutFile.path);
        TouchLayout damaged;
        // The return value is not checked, since the cases differ in how much can be used; what
        // counts is the content left in the layout.
        TouchLayout::load(layoutFile.path, damaged);
        EXPECT_EQ(damaged.places.size(), c.places);
        EXPECT_FLOAT_EQ(damaged.opacity, c.opacity);
        EXPECT_TRUE(logged(c.message));
    }
}

TEST_F(LevelTouchTest, TheEditorFromThePauseDialogMovesResizesAndFadesTheControlsAndTheNextLevelKeepsThem) {
    openLevel();
    DialogCanvas& dialogs = *GameManager::Instance->m_Dialog_Canvas;
    dialogs.Click_Button_Pause();
    step();
    widget("DialogCanvas", "Button_Controls")->getComponent<Button>()->onClick.invoke();
    step();
    GameObject* editorRoot = engine->findObject("Touch_Layout_Editor");
    ASSERT_NE(editorRoot, nullptr);
    EXPECT_FALSE(dialogs.m_Dialog_Setting->activeSelf()) << "the editor takes the pause dialog's place";
    EXPECT_EQ(engine->time().timeScale, 0.0f) << "still paused";

    // Drag the fire button's frame 100 pixels left and 40 up with a finger.
    const Vector2 fireAt = centreOf("Touch_Controls", "Button_Fire");
    // Begin, move and end get a frame each, so the editor sees a press, a drag and a release in
    // turn.
    input->injectTouchBegin(1, fireAt);
    step();
    input->injectTouchMove(1, fireAt + Vector2{-100, 40});
    step();
    input->injectTouchEnd(1, fireAt + Vector2{-100, 40});
    step();
    const Vector2 moved = centreOf("Touch_Controls", "Button_Fire");
    EXPECT_NEAR(moved.x, fireAt.x - 100, 0.01f);
    EXPECT_NEAR(moved.y, fireAt.y + 40, 0.01f);
    TouchLayoutEditor& editor = *editorRoot->getComponent<TouchLayoutEditor>();
    // The drag above left the fire button selected, so no separate selection is needed before the
    // slider call.
    editor.Func_Size_Slider_Control(1.5f);  // the size slider, for the selected fire button
    editor.Func_Opacity_Slider_Control(0.4f);
    const float fireSize = widget("Touch_Controls", "Button_Fire")->getComponent<RectTransform>()->sizeDelta().x;
    // The default width of 168 becomes 252.
    EXPECT_NEAR(fireSize, 168 * 1.5f, 1e-3f);
    // Opacity multiplies the alpha the button already has: 150 / 255 is about 0.588, and 0.4 of
    // that is about 0.235.
    EXPECT_NEAR(widget("Touch_Controls", "Button_Aim")->getComponent<Image>()->color.a, 150.0f / 255 * 0.4f, 1e-3f);
    widget("Touch_Layout_Editor", "Button_Done")->getComponent<Button>()->onClick.invoke();
    step();
    EXPECT_FALSE(editorRoot->activeSelf());
    EXPECT_TRUE(dialogs.m_Dialog_Setting->activeSelf());
    // The file has to exist by now, because the level opened next takes its layout from it.
    ASSERT_TRUE(std::filesystem::exists(layoutFile.path));

    // The next level places the controls where the player left them.
    openLevel();
    EXPECT_NEAR(centreOf("Touch_Controls", "Button_Fire").x, moved.x, 0.01f);
    EXPECT_NEAR(widget("Touch_Controls", "Button_Fire")->getComponent<RectTransform>()->sizeDelta().x, 168 * 1.5f, 1e-3f);
    TouchControlLayout& layout = *engine->findObject("Touch_Controls")->getComponent<TouchControlLayout>();
    EXPECT_FLOAT_EQ(layout.layout.opacity, 0.4f);

    // Reset puts them back.
    layout.resetToDefault();
    EXPECT_NEAR(centreOf("Touch_Controls", "Button_Fire").x, fireAt.x, 0.01f);
}

TEST_F(LevelTouchTest, ADamagedLayoutFileGivesTheDefaultLayoutAndSaysWhichFileAndEntry) {
    openLevel();
    // The default places are taken from a level opened before the damaged file is written, so they
    // serve as the reference for both cases below.
    const Vector2 fireDefault = centreOf("Touch_Controls", "Button_Fire");
    const Vector2 aimDefault = centreOf("Touch_Controls", "Button_Aim");
    // Fire has a valid y but a text x, and the whole entry falls back; Aim is read on its own and
    // moves.
    write(layoutFile.path, R"({"controls": {"Fire": {"x": "far", "y": 100}, "Aim": {"x": -400, "y": 300}}})");
    openLevel();
    EXPECT_NEAR(centreOf("Touch_Controls", "Button_Fire").x, fireDefault.x, 0.01f) << "the bad entry keeps its default";
    EXPECT_NE(centreOf("Touch_Controls", "Button_Aim").x, aimDefault.x) << "the good entry is used";
    EXPECT_TRUE(logged({"touch_layout.json: controls.Fire.x", "not a number"}));

    // This is not JSON at all, so even Aim, which moved in the level before, must return to its
    // default.
    write(layoutFile.path, "\x01\x02 garbage");
    openLevel();
    EXPECT_NEAR(centreOf("Touch_Controls", "Button_Aim").x, aimDefault.x, 0.01f);
    EXPECT_TRUE(logged({"touch_layout.json", "default places"}));
    EXPECT_EQ(Log::errorCount(), 0u) << "a damaged layout is a warning, not an error";
}
