// The top bar (always shown: the game's name, the top menu, health boxes, money and the gift
// button), the loading overlay and the start-up splash.
#include "content/menu/MenuParts.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "game/level/SceneLoadingMng.h"
#include "game/level/SplashAds.h"
#include "game/menu/CanvasFit.h"
#include "game/menu/StartCanvas.h"

namespace sl {
namespace {

// The x is the button's centre measured from the middle of the bar. Guns, soldiers, play and
// settings use -255, -95, 65 and 225: steps of 160, so buttons 150 wide stand 10 apart.
Button& topMenuButton(MenuBuild& b, GameObject& bar, const char* name, const char* caption, float x) {
    return menuButton(bar, name, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {150, 56}}, b.art.buttonMenu,
                      caption, 22);
}

// Places a counter by its right edge, x units from the bar's right end, and returns the number's
// text for the caller to store. The icon ends at 6 + 40 = 46, and the number's area starts at 52,
// so long values do not run under it.
Text& counter(GameObject& bar, const char* name, const UiSprite& icon, float x, float width) {
    RectTransform& box = createUiObject(bar, name, RectSpec{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {x, 0}, {width, 52}});
    Image& back = createImage(box.gameObject(), "Back", RectSpec::fill(), UiColor(0, 0, 0, 0.35f));
    back.raycastTarget = false;
    menuIcon(box.gameObject(), "Icon", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {40, 40}}, icon);
    return menuText(box.gameObject(), "Value", RectSpec::fill(52, 0, 10, 0), "0", 26, TextAlignment::MiddleRight,
                    menu_style::kText, FontStyle::Bold);
}

}  // namespace

// Copies the panel handles out of MenuBuild while wiring the buttons, so every panel must be built
// by then; a handle still empty at this point would stay empty in its click handler.
void buildTopBar(MenuBuild& b) {
    RectTransform& barRect = createUiObject(b.canvas, "Top_Bar",
                                            RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, menu_style::kTopBarHeight}});
    GameObject& bar = barRect.gameObject();
    createImage(bar, "Back", RectSpec::fill(), UiColor(0.04f, 0.06f, 0.09f, 0.85f));
    StartCanvas& m = b.menu;
    Ref<StartCanvas> menu = &m;

    Button& logo = menuButton(bar, "Button_Home", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {18, 0}, {250, 60}},
                              UiSprite{}, "");
    logo.gameObject().getComponent<Image>()->color = UiColor(0, 0, 0, 0);  // the title alone is the button
    menuText(logo.gameObject(), "Title", RectSpec::fill(), "STORMLINE", 36, TextAlignment::MiddleLeft, menu_style::kAccent,
             FontStyle::Bold);
    // The handlers run long after buildMenu has returned and its MenuBuild is gone. They capture
    // these copies by value and must not capture b.
    Ref<GameObject> home = b.homePanel, guns = b.gunPanel, soldiers = b.soliderPanel, levels = b.levelPanel,
                    settings = b.settingsPanel;
    logo.onClick.add([menu, home] {
        if (menu) menu->Click_Button_Top_Menu(home.get());
    });
    topMenuButton(b, bar, "Button_Guns", "GUNS", -255).onClick.add([menu, guns] {
        if (menu) menu->Click_Button_Top_Menu(guns.get());
    });
    topMenuButton(b, bar, "Button_Soliders", "SOLDIERS", -95).onClick.add([menu, soldiers] {
        if (menu) menu->Click_Button_Top_Menu(soldiers.get());
    });
    Button& play = menuButton(bar, "Button_Play", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {65, 0}, {150, 56}},
                              b.art.buttonPlay, "PLAY", 24);
    // Play calls its own StartCanvas method, unlike the other bar buttons, which share
    // Click_Button_Top_Menu.
    play.onClick.add([menu, levels] {
        if (menu) menu->Click_Button_Play(levels.get());
    });
    topMenuButton(b, bar, "Button_Settings", "SETTINGS", 225).onClick.add([menu, settings] {
        if (menu) menu->Click_Button_Top_Menu(settings.get());
    });

    // The money counter covers -196 to -16 from the right edge; the health box counter ends at
    // -214, which leaves 18 between them.
    m.m_Text_HealthBox = &counter(bar, "Counter_HealthBox", b.art.healthBox, -214, 110);
    m.m_Text_Money = &counter(bar, "Counter_Money", b.art.coin, -16, 180);

    // Hidden until a gift ad is ready; the menu never hides it again.
    Button& gift = menuButton(b.canvas, "Button_Gift", RectSpec{{1, 1}, {1, 1}, {1, 1}, {-16, -96}, {180, 60}},
                              b.art.buttonEquipped, "");
    menuIcon(gift.gameObject(), "Icon", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {44, 44}}, b.art.gift);
    // The label reads the amount from StartCanvas::kGift_Money, so a change to the constant also
    // changes the text.
    menuText(gift.gameObject(), "Text", RectSpec::fill(58, 0, 10, 0), "+" + std::to_string(StartCanvas::kGift_Money), 26,
             TextAlignment::MiddleCenter, menu_style::kText, FontStyle::Bold);
    gift.onClick.add([menu] {
        if (menu) menu->Click_Button_Gift();
    });
    gift.gameObject().setActive(false);
    m.m_Button_Gift = &gift.gameObject();
}

void buildLoadingPanel(MenuBuild& b) {
    // The loader is found on the canvas object, where buildMenu adds it before any panel. Without
    // it there is nothing to fill the bar, so no overlay is made and m_LoadingPanel is left as it
    // was.
    SceneLoadingMng* loading = b.canvas.getComponent<SceneLoadingMng>();
    if (!loading) return;
    b.menu.m_LoadingPanel = &menuLoadingOverlay(b.canvas, "Loading_Panel", *loading);
}

// The high sort order puts this canvas above the menu, which is already complete underneath. It
// has its own CanvasFit because it shares nothing with the menu canvas.
void buildSplash(Engine& engine) {
    Canvas& canvas = createCanvas(engine, "Splash");
    canvas.sortOrder = 100;
    canvas.gameObject().addComponent<CanvasFit>();
    GameObject& o = canvas.gameObject();
    createImage(o, "Back", RectSpec::fill(), UiColor(0.05f, 0.07f, 0.11f, 1));
    // The band reaches 90 above and below the middle. The title spans -31 to 79 and the tagline
    // -78 to -38, so both fit inside it without touching.
    createImage(o, "Band", RectSpec{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 180}}, UiColor(0.11f, 0.16f, 0.24f, 1));
    menuText(o, "Title", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {900, 110}}, "STORMLINE", 96,
             TextAlignment::MiddleCenter, menu_style::kAccent, FontStyle::Bold);
    menuText(o, "Tagline", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -58}, {900, 40}}, "HOLD THE LINE", 28,
             TextAlignment::MiddleCenter, menu_style::kLabel, FontStyle::Bold);
    o.addComponent<SplashAds>();
}

}  // namespace sl
