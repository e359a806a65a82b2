#pragma once
// The touch layout editor, opened from the pause dialog: every control gets a frame over it that
// the player drags to move it; tapping a frame selects that control for the size slider; a second
// slider sets the opacity of all controls. "Done" saves the layout and goes back to the dialog it
// came from; "Reset" puts every control back in its default place.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <vector>

namespace sl {

class GameObject;
class RectTransform;
class Slider;
class Text;
class TouchControlLayout;

class TouchLayoutEditor : public Component {
public:
    Ref<TouchControlLayout> m_Layout;
    Ref<GameObject> m_Dialog_Return;  // shown again when the editor closes
    Ref<Slider> m_Slider_Size;        // TouchLayout::kMinScale .. kMaxScale
    Ref<Slider> m_Slider_Opacity;     // TouchLayout::kMinOpacity .. kMaxOpacity
    Ref<Text> m_Text_Selected;
    std::vector<Ref<RectTransform>> m_Handles;  // one frame per control, in the layout's order

    int selected() const { return selected_; }

    void Open();
    void Close();
    void Reset();
    void Select(int index);
    void Drag(int index, Vector2 screenDelta);
    void Func_Size_Slider_Control(float scale);
    void Func_Opacity_Slider_Control(float opacity);

    void describeState(StateOut& out) const override;

private:
    void syncHandles();
    int selected_ = -1;
};

}  // namespace sl
