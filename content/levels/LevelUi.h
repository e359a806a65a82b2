#pragma once
// The level screen (HUD) and the level dialogs, built for a landscape phone (1280 x 720 reference)
// that also reads well in a desktop window. Every child name the dialogs look up is here.
namespace sl {

class DialogCanvas;
class Engine;
class GameObject;
class Button;
class Radar;
class Slider;
class UI_Input;
class UIControl;

struct LevelUi {
    UI_Input* input = nullptr;
    DialogCanvas* dialogs = nullptr;
    GameObject* radar = nullptr;
    GameObject* loading = nullptr;
    GameObject* pauseDialog = nullptr;
    Slider* aimSensitive = nullptr;  // the pause dialog's aim look speed (wired by the touch controls)
    Button* editControls = nullptr;  // opens the touch layout editor
};

// Builds both canvases: the level screen "LevelScreen" and the dialogs "DialogCanvas".
LevelUi buildLevelUi(Engine& engine);
// Wires a player's readouts to the level screen built by buildLevelUi.
void wirePlayerReadouts(Engine& engine, UIControl& control);

}  // namespace sl
