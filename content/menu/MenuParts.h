#pragma once
// The pieces buildMenu puts together: each function lays out one part of the menu's widget tree
// under the menu canvas and fills the StartCanvas fields that belong to it.
#include "content/menu/MenuArt.h"
#include "content/menu/MenuStage.h"
#include "engine/core/Handle.h"

namespace sl {

class ChooseLevelsScript;
class Engine;
class GameObject;
class StartCanvas;

struct MenuBuild {
    Engine& engine;
    const MenuSprites& art;
    StartCanvas& menu;
    GameObject& canvas;
    MenuStage stage;
    Ref<GameObject> homePanel, gunPanel, soliderPanel, levelPanel, settingsPanel;
};

void buildHomePanel(MenuBuild& b);
void buildGunPanel(MenuBuild& b);
void buildSoliderPanel(MenuBuild& b);
void buildLevelPanel(MenuBuild& b);
void buildSettingsPanel(MenuBuild& b);
// Needs the level panel: the home panel's play button opens it.
void buildHomePlayButton(MenuBuild& b);
// The home panel's training button and the first start's offer of the tutorial (over the panels).
void buildHomeTutorialButton(MenuBuild& b);
void buildTutorialOffer(MenuBuild& b);
// Needs the panels: the top menu buttons open them.
void buildTopBar(MenuBuild& b);
void buildLoadingPanel(MenuBuild& b);
// The start-up splash, on a canvas of its own above the menu.
void buildSplash(Engine& engine);

}  // namespace sl
