// The soldier panel: a tile per soldier on the left, the turning soldier in the middle, health,
// shield and the buy/equip button on the right.
#include "game/profile/GameCatalog.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "game/menu/PanelStage.h"
#include "game/menu/StartCanvas.h"
#include "engine/render/Material.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SoliderAsset.h"

namespace sl {
namespace {

// Tiles repeat every 106 units: 96 of height plus the gap of 10 added in buildSoliderTile.
constexpr Vector2 kSoldierTileSize{360, 96};

// The colour of the soldier's look on the model, so the tile matches the preview.
UiColor swatchColour(const CatalogSolider& soldier) {
    Rgba c = soldier.look;
    if (GameSetting* profile = GameSetting::Instance.get()) {
        // Entries are matched by the material's name, not by the map key, and null looks are
        // skipped. If none matches, or the soldier names no material, the catalogue colour stays.
        // Alpha is dropped on return, so the swatch is opaque.
        for (const auto& [name, look] : profile->m_Material_Soliders)
            if (look && look->name == soldier.material && !soldier.material.empty()) c = look->color;
    }
    return {c.r, c.g, c.b, 1};
}

void buildSoliderTile(MenuBuild& b, GameObject& list, const CatalogSolider& soldier, int index) {
    // Offsets run down from the list's top left corner, below the title: tile 0 is at -64, tile 1
    // at -170, tile 2 at -276.
    const Vector2 position{14, -64 - index * (kSoldierTileSize.y + 10)};
    Button& tileButton = menuButton(list, "Tile_" + soldier.name,
                                    RectSpec{{0, 1}, {0, 1}, {0, 1}, position, kSoldierTileSize}, b.art.tile, "");
    GameObject& tile = tileButton.gameObject();
    Image& frame = createImage(tile, "BackImage", RectSpec::fill());
    frame.sprite = b.art.tileFrame;
    frame.raycastTarget = false;
    // The frame starts hidden. The menu receives it through m_List_ImageBackSolider below, in
    // catalogue order because the tiles are built in that order; keep the two in step.
    frame.gameObject().setActive(false);
    Image& swatch = createImage(tile, "Look", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {56, 56}},
                                swatchColour(soldier));
    swatch.raycastTarget = false;
    // A negative width is taken off the parent's: 360 - 100 = 260, so the caption runs from 88 to
    // 348. The swatch ends at 16 + 56 = 72, which leaves a gap of 16 before it.
    menuText(tile, "Caption", RectSpec{{0, 1}, {1, 1}, {0, 1}, {88, -12}, {-100, 36}}, soldier.title, 24,
             TextAlignment::MiddleLeft, menu_style::kText, FontStyle::Bold);
    const std::string stats = "Health " + std::to_string(soldier.health) + "   Shield " + std::to_string(soldier.shield);
    menuText(tile, "Stats", RectSpec{{0, 0}, {1, 0}, {0, 0}, {88, 12}, {-100, 30}}, stats, 19, TextAlignment::MiddleLeft,
             menu_style::kLabel);

    // The tile carries its soldier's catalogue values in this component, and the click handler
    // passes it on, so the menu needs no index to know which tile was pressed.
    SoliderAsset& asset = tile.addComponent<SoliderAsset>();
    asset.m_name = soldier.name;
    asset.m_Money = soldier.money;
    asset.m_Health = soldier.health;
    asset.m_Shield = soldier.shield;
    asset.m_ma = soldier.material;
    b.menu.m_List_ImageBackSolider.push_back(&frame.gameObject());

    // The handler outlives this function, so it holds Ref handles rather than the local
    // references, and does nothing if either one is empty.
    Ref<StartCanvas> menu = &b.menu;
    Ref<SoliderAsset> item = &asset;
    tileButton.onClick.add([menu, item] {
        if (menu && item) menu->Click_Button_Solider(*item);
    });
}

// Builds icon, label and value at the same height and returns only the value text, which the
// caller stores so the number can be changed later. The "0" is a placeholder. Rows are 36 high;
// the callers' offsets of -64 and -108 leave 8 between them.
Text& iconStatRow(GameObject& box, const char* label, const UiSprite& icon, float y) {
    menuIcon(box, std::string("Icon_") + label, RectSpec{{0, 1}, {0, 1}, {0, 1}, {24, y}, {36, 36}}, icon);
    menuText(box, std::string("Label_") + label, RectSpec{{0, 1}, {0, 1}, {0, 1}, {70, y}, {150, 36}}, label, 24,
             TextAlignment::MiddleLeft, menu_style::kLabel);
    return menuText(box, std::string("Value_") + label, RectSpec{{1, 1}, {1, 1}, {1, 1}, {-24, y}, {120, 36}}, "0", 30,
                    TextAlignment::MiddleRight, menu_style::kText, FontStyle::Bold);
}

}  // namespace

void buildSoliderPanel(MenuBuild& b) {
    GameObject& panel = menuPanel(b.canvas, "Panel_Soliders");
    // Links the soldier stand to this panel, so the 3D preview belongs to the panel rather than to
    // the click handlers.
    panel.addComponent<PanelStage>().m_Stage = b.stage.soliderStage;
    b.soliderPanel = &panel;

    // Anchored to the left edge and stretched over the panel's height; the -32 leaves a margin of
    // 16 above and below. The width of 388 is a 360 tile with 14 on each side.
    Image& list = menuBox(panel, "Solider_List", RectSpec{{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {388, -32}});
    menuText(list.gameObject(), "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 44}}, "SOLDIERS", 30,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    const auto& soldiers = GameCatalog::of(b.engine).soldiers;
    for (std::size_t i = 0; i < soldiers.size(); ++i)
        buildSoliderTile(b, list.gameObject(), soldiers[i], static_cast<int>(i));

    Image& details = menuBox(panel, "Solider_Details", RectSpec{{1, 0}, {1, 0}, {1, 0}, {-16, 16}, {384, 300}});
    GameObject& box = details.gameObject();
    menuText(box, "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-48, 40}}, "IN THE FIELD", 24,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    StartCanvas& m = b.menu;
    m.m_Text_Health = &iconStatRow(box, "Health", b.art.healthBox, -64);
    m.m_Text_Shield = &iconStatRow(box, "Shield", b.art.shield, -108);

    // The caption is the button's first text; the price label "Money" follows it.
    Button& button = menuButton(box, "Button_BuyOrEquip_Solider",
                                RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {336, 72}}, b.art.buttonEquipped, "");
    GameObject& o = button.gameObject();
    menuText(o, "Solider_Button_Text", RectSpec::fill(28, 4, 28, 4), "Equipped", 28, TextAlignment::MiddleCenter, menu_style::kText,
             FontStyle::Bold);
    // The price group sits at the button's right end. The coin takes the first 40 of its 170 units
    // and the number starts at 46, leaving 124 for the digits.
    RectTransform& price = createUiObject(o, "Money", RectSpec{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {170, 48}});
    menuIcon(price.gameObject(), "Coin", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40}}, b.art.coin);
    menuText(price.gameObject(), "Price", RectSpec{{0, 0}, {1, 1}, {0, 0.5f}, {46, 0}, {-46, 0}}, "0", 28,
             TextAlignment::MiddleLeft, menu_style::kText, FontStyle::Bold);
    // The button starts out reading "Equipped", which needs no price, so the group is hidden to
    // match.
    price.gameObject().setActive(false);
    m.m_Button_BuyOrEquip_Solider = &button;
    // The turning parent, not a single model, is handed over, so the menu can reach both "Sol_1"
    // and "Sol_2" through it.
    m.m_Solider_Parent = b.stage.soliderParent;

    Ref<StartCanvas> menu = &b.menu;
    button.onClick.add([menu] {
        if (menu) menu->Click_Button_BuyOrEquip_Solider();
    });
}

}  // namespace sl
