/*
 * Passes presses and drags on to the editor with this control's index; without an editor they do
 * nothing.
 */
#include "game/camera/LayoutHandle.h"

#include "game/camera/TouchLayoutEditor.h"

namespace sl {

void LayoutHandle::onPointerDown(const PointerEvent&) {
    if (TouchLayoutEditor* editor = m_Editor.get()) editor->Select(m_Index);
}

void LayoutHandle::onDrag(const PointerEvent& e) {
    if (TouchLayoutEditor* editor = m_Editor.get()) editor->Drag(m_Index, e.delta);
}

}  // namespace sl
