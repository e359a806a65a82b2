/*
 * Builds the layout editor's screen once and leaves it hidden: a canvas with one frame per touch
 * control, then a bar of labels, sliders and buttons. The work is done by one TouchLayoutEditor
 * component on the canvas root, which is handed the layout, the frames and the widgets and
 * receives their events. The layout must already hold its controls when this runs, because the
 * frames are made from that list as it stands. The pause dialog is both the way in, through its
 * edit button, and what the editor keeps as its dialog to return to.
 */
#include "content/levels/TouchLayoutEditorUi.h"

#include "content/levels/LevelUi.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/camera/LayoutHandle.h"
#include "game/camera/TouchControlLayout.h"
#include "game/camera/TouchLayoutEditor.h"

namespace sl {
namespace {

const UiColor kBar = UiColor::bytes(14, 20, 28, 255);
// The low alpha, 46 of 255 or about 18 percent, lets the control under a frame show through.
const UiColor kFrame = UiColor::bytes(255, 184, 56, 46);
const UiColor kBarText = UiColor::bytes(240, 242, 245);
const UiColor kBarMuted = UiColor::bytes(160, 170, 180);
const UiColor kBarButton = UiColor::bytes(52, 66, 84);
const UiColor kBarGood = UiColor::bytes(86, 196, 112);

// Places text by an offset from the middle of its parent. In the bar, 210 units tall, y therefore
// runs from -105 at the bottom to 105 at the top.
Text& barLabel(GameObject& parent, std::string name, Vector2 at, Vector2 size, std::string text, float fontSize,
            UiColor color, TextAlignment align = TextAlignment::MiddleLeft) {
    Text& t = createText(parent, std::move(name), RectSpec::at({0.5f, 0.5f}, at, size), std::move(text), fontSize, align);
    t.color = color;
    return t;
}

Button& barButton(GameObject& parent, std::string name, Vector2 at, std::string caption, UiColor face) {
    Button& b = createButton(parent, std::move(name), RectSpec::at({0.5f, 0.5f}, at, {170, 64}), std::move(caption), face);
    // The caption is a child object found by its name "Text". If there is none, the button keeps
    // its default lettering.
    if (Text* text = textOfDescendant(b.gameObject(), "Text")) {
        text->fontSize = 26;
        text->fontStyle = FontStyle::Bold;
        text->color = kBarText;
    }
    return b;
}

}  // namespace

void buildTouchLayoutEditor(Engine& engine, const LevelUi& ui, TouchControlLayout& layout) {
    Canvas& canvas = createCanvas(engine, "Touch_Layout_Editor");
    canvas.sortOrder = 20;
    GameObject& root = canvas.gameObject();
    TouchLayoutEditor& editor = root.addComponent<TouchLayoutEditor>();
    editor.m_Layout = &layout;
    editor.m_Dialog_Return = ui.pauseDialog;

    // A frame over each control; the editor keeps them on their controls.
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        Image& frame = createImage(root, "Frame_" + layout.controls[i].name, RectSpec{}, kFrame);
        LayoutHandle& handle = frame.gameObject().addComponent<LayoutHandle>();
        handle.m_Editor = &editor;
        // The index is the control's place in layout.controls. m_Handles is filled in the same
        // loop, so one index fits both lists, and skipping or reordering an entry would pair
        // frames with the wrong controls.
        handle.m_Index = static_cast<int>(i);
        editor.m_Handles.emplace_back(frame.rectTransform());
    }

    // The bar at the top middle, between the health and the gun readouts: no control sits under it.
    GameObject& bar = createImage(root, "Bar", RectSpec::at({0.5f, 1}, {0, -12}, {680, 210}), kBar).gameObject();
    barLabel(bar, "Title", {-140, 75}, {360, 40}, "EDIT CONTROLS", 30, kBarText).fontStyle = FontStyle::Bold;
    Text& selected = barLabel(bar, "Selected", {200, 75}, {240, 40}, "", 26, UiColor::bytes(255, 184, 56),
                           TextAlignment::MiddleRight);
    selected.fontStyle = FontStyle::Bold;
    barLabel(bar, "Hint", {0, 38}, {640, 30}, "Drag a control to move it, tap it to size it", 20, kBarMuted,
          TextAlignment::MiddleCenter);
    barLabel(bar, "Size_Label", {-290, 0}, {70, 36}, "Size", 22, kBarMuted);
    // Size belongs to one control and none is selected yet, so this slider starts at the neutral
    // 1. Opacity is shared by the whole layout, so its slider starts at the layout's current
    // value.
    Slider& size = createSlider(bar, "Slider_Size", RectSpec::at({0.5f, 0.5f}, {-150, 0}, {180, 26}), TouchLayout::kMinScale,
                                TouchLayout::kMaxScale, 1);
    barLabel(bar, "Opacity_Label", {-5, 0}, {100, 36}, "Opacity", 22, kBarMuted);
    Slider& opacity = createSlider(bar, "Slider_Opacity", RectSpec::at({0.5f, 0.5f}, {190, 0}, {220, 26}),
                                   TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity, layout.layout.opacity);
    // The buttons are 170 wide with centres 200 apart, which leaves a gap of 30 between them.
    Button& reset = barButton(bar, "Button_Reset", {-100, -62}, "RESET", kBarButton);
    Button& done = barButton(bar, "Button_Done", {100, -62}, "DONE", kBarGood);
    editor.m_Slider_Size = &size;
    editor.m_Slider_Opacity = &opacity;
    editor.m_Text_Selected = &selected;

    // The callbacks hold a plain pointer, so the editor has to live as long as the widgets that
    // call it, the pause dialog's button included.
    TouchLayoutEditor* e = &editor;
    size.onValueChanged.add([e](float v) { e->Func_Size_Slider_Control(v); });
    opacity.onValueChanged.add([e](float v) { e->Func_Opacity_Slider_Control(v); });
    reset.onClick.add([e] { e->Reset(); });
    done.onClick.add([e] { e->Close(); });
    if (Button* open = ui.editControls) open->onClick.add([e] { e->Open(); });
    // Hidden last, once everything is built and wired. The button that opens the editor is
    // optional in the level UI.
    root.setActive(false);
}

}  // namespace sl
