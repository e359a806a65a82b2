/*
 * Turns drags, slider values and selections into edits of the TouchControlLayout, which owns the
 * record and applies each edit at once. A frame in m_Handles, its control and selected_ share one
 * index, so both lists have to keep the same order. After a control moves or changes size,
 * syncHandles() lays its frame over it again. Only Close() writes the layout to its file.
 */
#include "game/camera/TouchLayoutEditor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/TouchControlLayout.h"

namespace sl {

void TouchLayoutEditor::Open() {
    if (GameObject* dialog = m_Dialog_Return.get()) dialog->setActive(false);
    gameObject().setActive(true);
    if (TouchControlLayout* layout = m_Layout.get())
        if (Slider* s = m_Slider_Opacity.get()) s->setValueWithoutNotify(layout->layout.opacity);
    // The first opening selects control 0 and later ones keep the last selection. With no controls
    // Select() returns early and selected_ stays -1.
    Select(selected_ < 0 ? 0 : selected_);
    syncHandles();
}

void TouchLayoutEditor::Close() {
    // An empty path means that saving is switched off, which deserves no warning, so it is tested
    // before save(). A failed save does not keep the editor open.
    if (TouchControlLayout* layout = m_Layout.get(); layout && !layout->file.empty() && !layout->save())
        Log::warn("touch layout: not saved; the controls stay where they are for this run");
    gameObject().setActive(false);
    if (GameObject* dialog = m_Dialog_Return.get()) dialog->setActive(true);
}

void TouchLayoutEditor::Reset() {
    TouchControlLayout* layout = m_Layout.get();
    if (!layout) return;
    layout->resetToDefault();
    if (Slider* s = m_Slider_Opacity.get()) s->setValueWithoutNotify(layout->layout.opacity);
    // Selecting the same control again brings the size slider back to the scale of 1 that the
    // reset has just restored.
    Select(selected_);
    syncHandles();
}

void TouchLayoutEditor::Select(int index) {
    TouchControlLayout* layout = m_Layout.get();
    if (!layout || index < 0 || index >= static_cast<int>(layout->controls.size())) return;
    selected_ = index;
    const TouchControlLayout::Control& c = layout->controls[static_cast<std::size_t>(index)];
    // Set without notifying, so that showing a control's present size is not taken for the player
    // resizing it.
    if (Slider* s = m_Slider_Size.get()) s->setValueWithoutNotify(layout->scaleOf(c));
    if (Text* t = m_Text_Selected.get()) t->text = c.name;
    // Goes through all the frames, so the one selected before fades back as the new one lights up.
    for (std::size_t i = 0; i < m_Handles.size(); ++i)
        if (RectTransform* h = m_Handles[i].get())
            if (Graphic* g = h->gameObject().getComponent<Graphic>())
                g->color.a = static_cast<int>(i) == selected_ ? 0.45f : 0.18f;
}

void TouchLayoutEditor::Drag(int index, Vector2 screenDelta) {
    TouchControlLayout* layout = m_Layout.get();
    if (!layout || index < 0 || index >= static_cast<int>(layout->controls.size())) return;
    const TouchControlLayout::Control& c = layout->controls[static_cast<std::size_t>(index)];
    const RectTransform* rect = c.rect.get();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    // The drag comes in screen pixels while places are kept in canvas units: at a scale factor of
    // 1.5, a 30-pixel drag moves the control 20 units. Without a canvas or a positive factor it
    // counts as 1, which also avoids dividing by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    layout->moveControl(c, screenDelta * (1.0f / scale));
    syncHandles();
}

void TouchLayoutEditor::Func_Size_Slider_Control(float scale) {
    TouchControlLayout* layout = m_Layout.get();
    if (!layout || selected_ < 0 || selected_ >= static_cast<int>(layout->controls.size())) return;
    layout->setScale(layout->controls[static_cast<std::size_t>(selected_)], scale);
    syncHandles();
}

void TouchLayoutEditor::Func_Opacity_Slider_Control(float opacity) {
    if (TouchControlLayout* layout = m_Layout.get()) layout->setOpacity(opacity);
}

void TouchLayoutEditor::syncHandles() {
    TouchControlLayout* layout = m_Layout.get();
    if (!layout) return;
    // Stops at the shorter list, so a control without a frame, or a frame without a control, is
    // left alone.
    for (std::size_t i = 0; i < m_Handles.size() && i < layout->controls.size(); ++i) {
        RectTransform* h = m_Handles[i].get();
        const RectTransform* c = layout->controls[i].rect.get();
        if (!h || !c) continue;
        // Anchors and pivot are copied as well, because the same anchored position means a
        // different spot under different anchors.
        h->setAnchors(c->anchorMin(), c->anchorMax());
        h->setPivot(c->pivot());
        h->setAnchoredPosition(c->anchoredPosition());
        h->setSizeDelta(c->sizeDelta());
    }
}

void TouchLayoutEditor::describeState(StateOut& out) const {
    out.add("open", gameObject().activeSelf());
    out.add("selected", selected_);
}

}  // namespace sl
