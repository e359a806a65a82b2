// The story scene: shown once, before the very first level of the first run of the game.
#include "content/menu/MenuScene.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "game/level/SceneLoadingMng.h"
#include "game/level/TypeWriterScript.h"
#include "game/menu/CanvasFit.h"

namespace sl {
namespace {

// Each newline starts a new line on screen; the text is handed to the writer whole, and the label
// itself begins empty.
const char* const kStory =
    "Night falls over the valley.\n"
    "The Stormline, the last defence between the river towns\n"
    "and the enemy columns, is breaking.\n"
    "They hold the old factories and the desert outposts.\n"
    "Command has one order for you, soldier:\n"
    "take back every yard, one wave at a time.\n"
    "Hold the line.";

}  // namespace

// The writer and the loader share the canvas object. The scene has no 3D content: the camera is
// there as the main one, and an opaque backdrop fills the canvas.
void buildStoryScene(Engine& engine) {
    GameObject& cameraObject = engine.createObject("Story_Camera");
    cameraObject.addComponent<Camera>().isMain = true;

    Canvas& canvas = createCanvas(engine, "Story");
    GameObject& o = canvas.gameObject();
    o.addComponent<CanvasFit>();
    createImage(o, "Back", RectSpec::fill(), UiColor(0.03f, 0.04f, 0.07f, 1));
    createImage(o, "Rule", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -70}, {-160, 3}}, menu_style::kAccent).raycastTarget =
        false;
    // The negative sizes are margins: 100 left and right, 110 above and below. The accent rule at
    // -70 therefore stays clear of the first line.
    Text& story = menuText(o, "Story_Text", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -220}}, "", 32,
                           TextAlignment::UpperLeft, menu_style::kText);
    story.lineSpacing = 1.25f;

    TypeWriterScript& writer = o.addComponent<TypeWriterScript>();
    SceneLoadingMng& loading = o.addComponent<SceneLoadingMng>();
    writer.m_writerText = kStory;
    writer.m_Text_Writer = &story;

    Button& skip = menuButton(o, "Button_Skip", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-40, 36}, {200, 60}}, UiSprite{},
                              "SKIP  >>", 24);
    // With no sprite, the face is a plain tint. The Image is certain to exist because menuButton
    // puts it on the same object as the Button.
    skip.gameObject().getComponent<Image>()->color = UiColor(1, 1, 1, 0.12f);
    Ref<TypeWriterScript> writerRef = &writer;
    // Skipping goes through the writer; the button neither starts the loading nor shows the
    // overlay itself.
    skip.onClick.add([writerRef] {
        if (writerRef) writerRef->Event_TurnOffWriter();
    });

    // Shown when the map starts loading: the bar the loading screen fills.
    menuLoadingOverlay(o, "Loading_Image", loading);
}

}  // namespace sl
