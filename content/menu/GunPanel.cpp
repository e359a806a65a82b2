// The gun panel: a tile per gun on the left, the turning gun in the middle, the shown gun's
// details with the buy/equip and upgrade buttons on the right.
#include "game/profile/GameCatalog.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "game/menu/PanelStage.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"
#include "game/profile/WeaponAsset.h"

namespace sl {
namespace {

// Two columns fit the 518-wide list box: 14 + 240 + 12 + 240 = 506.
constexpr Vector2 kTileSize{240, 150};

// Capacity and damage of `gun` as its tile will show them: from the tables at the player's level
// once the profile has loaded (coming back to the menu), else the table-level-1 values.
std::pair<std::string, std::string> shownStats(const CatalogGun& gun) {
    // The catalogue's own strings are the fallback, and each early return below leaves them
    // untouched.
    std::pair<std::string, std::string> stats{gun.capacity, gun.damage};
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile || !profile->loaded() || !profile->m_DataMng) return stats;
    // A gun without an entry among the profile's upgrades keeps the catalogue values.
    auto level = profile->m_Dic_GunUpgrade.find(gun.name);
    if (level == profile->m_Dic_GunUpgrade.end()) return stats;
    const std::vector<Weapon>* rows = profile->m_DataMng->Find_Gun_Rows(gun.name);
    // The stored level is a zero-based row index, so level 0 reads the first row. A level outside
    // the table falls through to the catalogue values instead of reading past its end.
    if (rows && level->second >= 0 && level->second < static_cast<int>(rows->size())) {
        const Weapon& row = (*rows)[static_cast<std::size_t>(level->second)];
        stats = {std::to_string(row.m_Capacity), std::to_string(row.m_Dame)};
    }
    return stats;
}

// Builds one tile and registers it with the menu: the button, its highlight frame, the WeaponAsset
// that describes the gun, and the models that belong to it. The tile's place follows from its
// index alone.
void buildGunTile(MenuBuild& b, GameObject& list, const CatalogGun& gun, int index) {
    // Tiles fill row by row. Index 3 gives column 1 and row 1, so x is 14 + 252 = 266 and y is -64
    // - 162 = -226, measured from the list's top left corner.
    const int column = index % 2, row = index / 2;
    const Vector2 position{14 + column * (kTileSize.x + 12), -64 - row * (kTileSize.y + 12)};
    Button& tileButton = menuButton(list, "Tile_" + gun.name, RectSpec{{0, 1}, {0, 1}, {0, 1}, position, kTileSize},
                                    b.art.tile, "");
    GameObject& tile = tileButton.gameObject();

    // Child order matters: the frame first, then the caption (the first text under the tile).
    Image& frame = createImage(tile, "BackImage", RectSpec::fill());
    // The frame covers the whole tile, so it is kept out of raycasts to leave presses to the
    // button. It starts hidden, and the menu gets it through m_List_ImageBackGuns below.
    frame.sprite = b.art.tileFrame;
    frame.raycastTarget = false;
    frame.gameObject().setActive(false);
    menuText(tile, "Caption", RectSpec{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-20, 34}}, gun.title, 22,
             TextAlignment::MiddleCenter, menu_style::kText, FontStyle::Bold);
    // The picture is looked up by the gun's icon, not by its name. With no match the tile simply
    // has no picture.
    for (const auto& [name, sprite] : b.art.guns)
        if (name == gun.icon) menuIcon(tile, "Picture", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-24, 96}}, sprite);

    // The asset travels with the tile: the press handler passes this component to the menu, so it
    // must carry all that the menu should know about the gun.
    WeaponAsset& asset = tile.addComponent<WeaponAsset>();
    asset.m_Weapon_Name = gun.name;
    asset.m_Float_Reload = gun.reload;
    asset.m_Float_FireRate = gun.fireRate;
    asset.m_Int_Capacity = gun.capacity;  // replaced from the tables at the gun's level when the tile is made
    asset.m_Int_Damage = gun.damage;
    asset.m_Sprite_Gun = gun.icon;
    asset.m_Int_Money = gun.price;
    // Models are matched by gun name. Each match adds two entries to m_List_Guns, model first and
    // magazines second. A gun without models adds none, so positions in that list need not follow
    // the tile index.
    for (const MenuStage::GunModels& models : b.stage.guns)
        if (models.gun == gun.name) {
            asset.m_Gun_1 = models.model.get();
            asset.m_Gun_2 = models.magazines.get();
            b.menu.m_List_Guns.push_back(models.model);
            b.menu.m_List_Guns.push_back(models.magazines);
        }
    // One frame is added per tile, and tiles are built in catalogue order, so the frames stand in
    // that order too.
    b.menu.m_List_ImageBackGuns.push_back(&frame.gameObject());

    // The handler outlives this call, so it captures Refs by value and tests both before use
    // instead of holding on to the build data.
    Ref<StartCanvas> menu = &b.menu;
    Ref<WeaponAsset> item = &asset;
    tileButton.onClick.add([menu, item] {
        if (menu && item) menu->Click_Button_Weapon(*item);
    });
}

// Places a label on the left and its value on the right at the same height, and returns only the
// value text, since that is the part the menu changes later. A negative y counts down from the top
// of the box.
Text& statRow(GameObject& box, const char* label, const std::string& value, float y) {
    menuText(box, std::string("Label_") + label, RectSpec{{0, 1}, {0, 1}, {0, 1}, {24, y}, {160, 34}}, label, 22,
             TextAlignment::MiddleLeft, menu_style::kLabel);
    return menuText(box, std::string("Value_") + label, RectSpec{{1, 1}, {1, 1}, {1, 1}, {-24, y}, {160, 34}}, value, 24,
                    TextAlignment::MiddleRight, menu_style::kText, FontStyle::Bold);
}

// The buy/equip button: "Equip_Text" must be its first text (the press reads it back), the price
// label "Money" (a coin and the price) comes after it.
Button& buildEquipButton(MenuBuild& b, GameObject& box) {
    // The button's lower edge is at 110. The upgrade button below it spans 24 to 96, which leaves
    // a gap of 14.
    Button& button = menuButton(box, "Button_Equip", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 110}, {336, 72}},
                                b.art.buttonEquip, "");
    GameObject& o = button.gameObject();
    menuText(o, "Equip_Text", RectSpec::fill(28, 4, 28, 4), "Equip", 28, TextAlignment::MiddleCenter, menu_style::kText,
             FontStyle::Bold);
    // The coin and the price share one parent, so a single setActive shows or hides both.
    RectTransform& price = createUiObject(o, "Money", RectSpec{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {170, 48}});
    menuIcon(price.gameObject(), "Coin", RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40}}, b.art.coin);
    menuText(price.gameObject(), "Price", RectSpec{{0, 0}, {1, 1}, {0, 0.5f}, {46, 0}, {-46, 0}}, "0$", 28,
             TextAlignment::MiddleLeft, menu_style::kText, FontStyle::Bold);
    // The price text is still the placeholder here, so the group stays hidden until it is switched
    // on.
    price.gameObject().setActive(false);
    return button;
}

}  // namespace

// Builds the whole panel and fills in the StartCanvas fields that point at its widgets. The
// canvas, sprites, stage and menu in the build data must be ready before this call; the panel
// itself is stored back there for later steps.
void buildGunPanel(MenuBuild& b) {
    GameObject& panel = menuPanel(b.canvas, "Panel_Guns");
    // Links the panel to the 3D stage with the gun models.
    panel.addComponent<PanelStage>().m_Stage = b.stage.gunStage;
    b.gunPanel = &panel;

    Image& list = menuBox(panel, "Gun_List", RectSpec{{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {518, -32}});
    menuText(list.gameObject(), "Title", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 44}}, "GUN SHOP", 30,
             TextAlignment::MiddleLeft, menu_style::kAccent, FontStyle::Bold);
    const auto& guns = GameCatalog::of(b.engine).guns;
    for (std::size_t i = 0; i < guns.size(); ++i) buildGunTile(b, list.gameObject(), guns[i], static_cast<int>(i));

    Image& details = menuBox(panel, "Gun_Details", RectSpec{{1, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {384, -32}});
    GameObject& box = details.gameObject();
    // The first gun is taken without a check, so the catalogue must hold at least one.
    const CatalogGun& pistol = guns.front();  // the panel opens on the Pistol
    StartCanvas& m = b.menu;
    // The menu's current gun has to agree with the details filled in below, because a press on
    // equip or upgrade can come before any tile is pressed.
    m.m_Name_Now_Click_Weapon = pistol.name;
    m.m_Text_NameGun = &menuText(box, "Name", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-48, 44}}, pistol.name, 34,
                                 TextAlignment::MiddleCenter, menu_style::kText, FontStyle::Bold);
    Image& picture = createImage(box, "Picture", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {300, 120}});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Unlike the tile, this looks the picture up by the gun's name, which is also the key under
    // which the gun sprites are stored.
    for (const auto& [name, sprite] : b.art.guns)
        if (name == pistol.name) picture.sprite = sprite;
    m.m_Image_Gun = &picture;
    m.m_List_Sprite_Gun = b.art.guns;
    // The pair is capacity first, then damage. Only these two may come from the upgrade tables;
    // fire rate and reload are taken from the catalogue. The four rows stand 38 apart.
    const auto [capacity, damage] = shownStats(pistol);
    m.m_Text_Damage = &statRow(box, "Damage", damage, -190);
    m.m_Text_Capacity = &statRow(box, "Capacity", capacity, -228);
    m.m_Text_FireRate = &statRow(box, "Fire rate", pistol.fireRate, -266);
    m.m_Text_Reload = &statRow(box, "Reload", pistol.reload, -304);

    Button& equip = buildEquipButton(b, box);
    m.m_Button_Equip = &equip;
    Button& upgrade = menuButton(box, "Button_Upgrade", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {336, 72}},
                                 b.art.buttonBuy, "Upgrade", 22);
    m.m_Button_Upgrade = &upgrade;
    Ref<StartCanvas> menu = &b.menu;
    equip.onClick.add([menu] {
        if (menu) menu->Click_Button_BuyOrEquip_Gun();
    });
    upgrade.onClick.add([menu] {
        if (menu) menu->Click_Button_Upgrade_Gun();
    });
}

}  // namespace sl
