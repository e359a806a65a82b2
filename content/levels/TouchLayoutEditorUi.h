#pragma once
// The touch layout editor's screen: a frame over every control, and a bar with the selected
// control's size, the opacity of all controls, Reset and Done. Opened by the pause dialog's
// "EDIT CONTROLS" button.
namespace sl {

class Engine;
class TouchControlLayout;
struct LevelUi;

void buildTouchLayoutEditor(Engine& engine, const LevelUi& ui, TouchControlLayout& layout);

}  // namespace sl
