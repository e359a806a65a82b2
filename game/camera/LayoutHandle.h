#pragma once
// The frame over one control in the touch layout editor: a press selects the control, a drag
// moves it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace sl {

class TouchLayoutEditor;

class LayoutHandle : public Component, public PointerHandler {
public:
    Ref<TouchLayoutEditor> m_Editor;
    int m_Index = 0;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
};

}  // namespace sl
