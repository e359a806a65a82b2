/*
 * Assembles the start menu in one pass: the 3D stage, then the canvas with its StartCanvas, then
 * the panels, bars and overlays. One MenuBuild travels through the steps; each leaves handles in
 * it or in the StartCanvas for later steps to read. The call order therefore matters: the top bar,
 * for example, copies the panel handles when it is built.
 */
#include "content/menu/MenuScene.h"

#include "content/menu/MenuArt.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuStage.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsSettings.h"
#include "game/level/SceneLoadingMng.h"
#include "game/menu/CanvasFit.h"
#include "game/menu/StartCanvas.h"

namespace sl {

void buildMenu(Engine& engine) {
    const MenuSprites& art = menuSprites(engine);
    MenuStage stage = buildMenuStage(engine);

    Canvas& canvas = createCanvas(engine, "StartCanvas");
    GameObject& root = canvas.gameObject();
    root.addComponent<CanvasFit>();
    StartCanvas& menu = root.addComponent<StartCanvas>();
    root.addComponent<SceneLoadingMng>();  // the play button loads the level through it
    menu.m_Sprite_Buy = art.buttonBuy;
    menu.m_Sprite_Equip = art.buttonEquip;
    menu.m_Sprite_Equiped = art.buttonEquipped;
    // With no AdsSettings service registered, the link is the default of a fresh AdsSettings.
    const AdsSettings* settings = engine.service<AdsSettings>();
    menu.m_Url_Store = settings ? settings->storeLink : AdsSettings{}.storeLink;

    // The stage is moved in, so use b.stage from here on.
    MenuBuild b{engine, art, menu, root, std::move(stage), {}, {}, {}, {}, {}};
    buildHomePanel(b);
    buildGunPanel(b);
    buildSoliderPanel(b);
    buildLevelPanel(b);
    buildSettingsPanel(b);
    buildHomePlayButton(b);
    buildHomeTutorialButton(b);
    menu.m_List_Panel = {b.homePanel, b.gunPanel, b.soliderPanel, b.levelPanel, b.settingsPanel};
    buildTopBar(b);
    buildTutorialOffer(b);
    buildLoadingPanel(b);
    b.homePanel->setActive(true);

    buildSplash(engine);
}

}  // namespace sl
