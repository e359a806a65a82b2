// The menu as it opens: every widget filled from the profile, the top menu, and the shop items
// matching the balance tables.
#include "MenuFixture.h"

#include "content/menu/MenuScene.h"
#include "content/scenes/ProfileObject.h"

#include "game/profile/GameCatalog.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/AdsController.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameSetting.h"
#include "game/profile/SoliderAsset.h"
#include "game/profile/WeaponAsset.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

// The tint of a difficulty image that isn't chosen. The chosen one is plain white, so a test can
// read the selection from the three colours alone.
const UiColor kGrey155 = UiColor::bytes(155, 155, 155);

// Helpers that read how a shop tile is marked. Both go through object(), so a tile that doesn't
// exist ends the test with its name instead of passing as unmarked.
class MenuStartTest : public MenuTest {
protected:
    // Reads the frame's own active flag, so the answer doesn't depend on whether the panel around
    // the tile is open.
    bool frameShown(const std::string& tile) { return childObject(object(tile), "BackImage")->activeSelf(); }
    UiColor tileCaptionColour(const std::string& tile) { return firstTextInChildren(object(tile))->color; }
};

// The test stores nothing before opening the menu, so the values checked are the defaults of a new
// player: no money, the UZI in slot 1, the Pistol in slot 2, Sol_1 equipped with 100 health.
TEST_F(MenuStartTest, FreshProfileFillsEveryWidget) {
    ASSERT_TRUE(openMenu());
    StartCanvas& m = menu();

    // The gun panel opens on the Pistol, which a fresh profile carries in slot 2.
    EXPECT_EQ(caption("Button_Equip"), "Equipped");
    EXPECT_EQ(widget<Text>("Equip_Text").alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(widget<Image>("Button_Equip").sprite, m.m_Sprite_Equiped);
    EXPECT_FALSE(childObject(object("Button_Equip"), "Money")->activeSelf());
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n80$") << "the Pistol's price for upgrade level 1";
    EXPECT_TRUE(widget<Button>("Button_Upgrade").interactable());

    // Slot 1 holds the UZI: its tile and its two models are marked, no other gun's.
    for (const CatalogGun& gun : GameCatalog::of(engine()).guns) {
        // The panel describes the Pistol while the marks sit on the UZI: the gun being described
        // and the gun in slot 1 are separate choices. Walking the whole catalogue also catches a
        // second gun marked by mistake.
        const bool uzi = gun.name == "UZI";
        EXPECT_EQ(frameShown("Tile_" + gun.name), uzi) << gun.name;
        EXPECT_EQ(tileCaptionColour("Tile_" + gun.name), uzi ? UiColor(1, 1, 0, 1) : UiColor::white()) << gun.name;
        EXPECT_EQ(object("Gun_" + gun.name).activeSelf(), uzi) << gun.name;
        EXPECT_EQ(object("Magazines_" + gun.name).activeSelf(), uzi) << gun.name;
    }

    EXPECT_EQ(m.m_Text_Money->text, "0");
    EXPECT_EQ(m.m_Text_HealthBox->text, "0");
    EXPECT_FLOAT_EQ(m.m_Slider_Sensitive->value(), 0.5f) << "stored sensitivity 0 shows as 0.5";
    EXPECT_TRUE(m.m_Toggle_Music->isOn());
    // Must be an ASSERT, because the next lines index the list and a shorter one would be read
    // past its end.
    ASSERT_EQ(m.m_List_Image_Levels.size(), 3u);
    EXPECT_EQ(m.m_List_Image_Levels[0]->color, UiColor::white());
    EXPECT_EQ(m.m_List_Image_Levels[1]->color, kGrey155);
    EXPECT_EQ(m.m_List_Image_Levels[2]->color, kGrey155);

    EXPECT_TRUE(object("Sol_1").activeSelf());
    EXPECT_FALSE(object("Sol_2").activeSelf());
    EXPECT_EQ(m.m_Name_Solider_Is_Chosse, "Sol_1");
    EXPECT_TRUE(frameShown("Tile_Sol_1"));
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipped");
    EXPECT_EQ(m.m_Text_Health->text, "100");
    EXPECT_EQ(profile().m_Number_Health_Player, 100);

    EXPECT_FALSE(object("Button_Gift").activeSelf()) << "no gift ad has loaded";
    EXPECT_TRUE(object("Panel_Home").activeSelf());
    // Start-up has to be quiet as well as correct: an error logged on the way fails the test even
    // when the widgets end up with the right values.
    EXPECT_EQ(Log::errorCount(), 0u);
    EXPECT_TRUE(storeWritesOf("Sensitive").empty()) << "filling the slider is not the player moving it";
}

// A "Gun" entry is a gun's name followed by its upgrade level, so "Rifle2" is the Rifle at level
// 2. The Pistol is owned here but sits in neither slot, which is why its button offers "Equip".
// The tile frame follows slot 1 alone: the UZI in slot 2 stays unframed.
TEST_F(MenuStartTest, SlotsWithoutThePistolShowEquip) {
    store.setString("Gun", "Pistol0,UZI0,Rifle2");
    store.setString("Weapon1", "Rifle");
    store.setString("Weapon2", "UZI");
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(caption("Button_Equip"), "Equip");
    EXPECT_EQ(widget<Image>("Button_Equip").sprite, menu().m_Sprite_Equip);
    EXPECT_TRUE(frameShown("Tile_Rifle"));
    EXPECT_FALSE(frameShown("Tile_UZI"));
    EXPECT_TRUE(object("Gun_Rifle").activeSelf());
}

TEST_F(MenuStartTest, DifficultyOutsideTheRangeBecomesHard) {
    // Runs after the profile exists and before the menu is built, so the bad value is already
    // there when the menu first reads it. The menu must both light the third image and write Hard
    // back into the profile.
    beforeMenu = [](GameSetting& p) { p.m_Type_LevelGame = static_cast<GameLevel>(7); };
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Hard);
    const auto& images = menu().m_List_Image_Levels;
    EXPECT_EQ(images[0]->color, kGrey155);
    EXPECT_EQ(images[1]->color, kGrey155);
    EXPECT_EQ(images[2]->color, UiColor::white());
}

// Level 4 has no further upgrade to sell, so the caption drops its price and the button stops
// accepting presses.
TEST_F(MenuStartTest, PistolAtTheTopLevelShowsMaxUpgradeDisabled) {
    store.setString("Gun", "Pistol4,UZI0");
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(caption("Button_Upgrade"), "Max Upgrade");
    EXPECT_FALSE(widget<Button>("Button_Upgrade").interactable());
}

// "SolActive" lists the soldiers the player owns and "Solider" names the equipped one. Sol_4 is
// drawn with the Sol_2 model, so the active model can't tell which soldier is shown; the materials
// on its parts can.
TEST_F(MenuStartTest, EquippedFourthSoldierWearsTheFourthLookOnTheSharedModel) {
    store.setString("SolActive", "Sol_1,Sol_4");
    store.setString("Solider", "Sol_4");
    ASSERT_TRUE(openMenu());
    GameObject& shared = object("Sol_2");
    EXPECT_TRUE(shared.activeSelf());
    EXPECT_FALSE(object("Sol_1").activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(childObject(shared, i)->getComponent<MeshRenderer>()->material(), profile().Solider_Look("Sol_4")) << i;
    // Guards the other side of the loop above: painting every part with the look would satisfy the
    // loop but fail here.
    EXPECT_NE(childObject(shared, 3)->getComponent<MeshRenderer>()->material(), profile().Solider_Look("Sol_4"))
        << "only the first three parts change";
    EXPECT_TRUE(frameShown("Tile_Sol_4"));
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipped");
    EXPECT_EQ(menu().m_Text_Health->text, "180");
    EXPECT_EQ(profile().m_Number_Health_Player, 180) << "the Sol_4 row of the soldier table";
}

// Covers two ways for the button to appear. While the menu is open, the ad's load event shows it
// one frame later. A menu opened afterwards gets no such event, because the ad is already loaded,
// so it has to check the ad's state itself as it starts.
TEST_F(MenuStartTest, GiftButtonShowsOnlyWhenTheGiftAdIsReady) {
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(object("Button_Gift").activeSelf());
    ads.finishLoad(profile().m_AdsController->m_Unit_Id_Gift);
    EXPECT_FALSE(object("Button_Gift").activeSelf()) << "the event waits for the main thread's turn";
    frames(1);
    EXPECT_TRUE(object("Button_Gift").activeSelf()) << "shown when the gift ad loads while the menu is open";
    // Entering the menu again with the ad still loaded shows the new menu's button at start-up.
    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(object("Button_Gift").activeSelf());
}

// Tapping a soldier who isn't owned is a preview only. Leaving the panel must drop it, so that the
// name, model, tile frame and button caption all return to the equipped Sol_1 together.
TEST_F(MenuStartTest, TopMenuOpensOnePanelAndPutsTheEquippedSoldierBack) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Soliders"));
    EXPECT_TRUE(object("Panel_Soliders").activeSelf());
    EXPECT_FALSE(object("Panel_Home").activeSelf());
    EXPECT_TRUE(object("Solider_Stage").activeSelf()) << "the soldier stands with its panel";

    ASSERT_TRUE(tap("Tile_Sol_3"));
    // Sol_3 also stands on the Sol_2 model, so this model being active is the sign that the
    // preview is on.
    EXPECT_TRUE(object("Sol_2").activeSelf());
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Buy");

    ASSERT_TRUE(tap("Button_Guns"));
    for (const char* panel : {"Panel_Home", "Panel_Soliders", "Panel_Levels", "Panel_Settings"})
        EXPECT_FALSE(object(panel).activeSelf()) << panel;
    EXPECT_TRUE(object("Panel_Guns").activeSelf());
    EXPECT_TRUE(object("Gun_Stage").activeSelf());
    EXPECT_FALSE(object("Solider_Stage").activeSelf());
    // These checks run while the soldier panel is closed, so the reset has to happen on leaving it
    // and not on the next visit.
    EXPECT_EQ(menu().m_Name_Solider_Is_Chosse, "Sol_1");
    EXPECT_TRUE(object("Sol_1").activeSelf());
    EXPECT_FALSE(object("Sol_2").activeSelf());
    EXPECT_TRUE(frameShown("Tile_Sol_1"));
    EXPECT_FALSE(frameShown("Tile_Sol_3"));
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipped");
}

TEST_F(MenuStartTest, ShopItemsMatchTheBalanceTables) {
    store.setString("Gun", "Pistol2,UZI0");
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Guns"));  // the tiles take their values from the tables when first shown
    const DataMng& tables = *profile().m_DataMng;
    // With an empty table the loop below would run zero times and pass without checking anything.
    ASSERT_FALSE(tables.m_Dic_WeaponUp.empty());
    for (const auto& [key, rows] : tables.m_Dic_WeaponUp) {
        WeaponAsset& item = widget<WeaponAsset>("Tile_" + key);
        // The level is the index of the table row. The stored "Pistol2" makes row 2 the one its
        // tile must show; the other guns, owned or not, show row 0.
        const int level = key == "Pistol" ? 2 : 0;
        EXPECT_EQ(item.m_Int_Capacity, std::to_string(rows[level].m_Capacity)) << key;
        EXPECT_EQ(item.m_Int_Damage, std::to_string(rows[level].m_Dame)) << key;
        // Each tile is tied to two models, recognised by the gun's key in their names. The ASSERT
        // has to come first because both pointers are followed next.
        ASSERT_TRUE(item.m_Gun_1 && item.m_Gun_2) << key;
        EXPECT_NE(item.m_Gun_1->name().find(key), std::string::npos);
        EXPECT_NE(item.m_Gun_2->name().find(key), std::string::npos);
    }
    // The loop above goes from the tables to the tiles. This count and the next loop go the other
    // way, from the catalogue to the tables, so an extra entry on either side is noticed.
    EXPECT_EQ(GameCatalog::of(engine()).guns.size(), tables.m_Dic_WeaponUp.size()) << "no tile for a gun the tables lack";
    for (const CatalogGun& gun : GameCatalog::of(engine()).guns) {
        const auto& rows = *tables.Find_Gun_Rows(gun.name);
        // The catalogue keeps the values of an unupgraded gun, so row 0 applies to the Pistol too,
        // although the player's Pistol is at level 2.
        EXPECT_EQ(gun.capacity, std::to_string(rows[0].m_Capacity)) << gun.name;
        EXPECT_EQ(gun.damage, std::to_string(rows[0].m_Dame)) << gun.name;
    }
    // Soldiers have no upgrade levels: one row each, compared as numbers, whereas the gun tiles
    // hold their values as text.
    for (const auto& [key, row] : tables.m_Dic_SoliderBuyData) {
        SoliderAsset& item = widget<SoliderAsset>("Tile_" + key);
        EXPECT_EQ(item.m_Money, row.m_money) << key;
        EXPECT_EQ(item.m_Health, row.m_health) << key;
        EXPECT_EQ(item.m_Shield, row.m_shield) << key;
    }
    // The panel first describes the Pistol at the player's level, on the first opening of a run
    // (the panel is made before the tables have loaded) and when the player comes back to the menu.
    EXPECT_EQ(menu().m_Text_NameGun->text, "Pistol");
    EXPECT_EQ(menu().m_Name_Now_Click_Weapon, "Pistol");
    // The Pistol's row 2 written out as plain numbers. Unlike the loops above, these don't follow
    // the tables, so rebalancing that row means changing them here and again after the second
    // opening.
    EXPECT_EQ(menu().m_Text_Capacity->text, "16");
    EXPECT_EQ(menu().m_Text_Damage->text, "28");
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(menu().m_Text_Capacity->text, "16");
    EXPECT_EQ(menu().m_Text_Damage->text, "28");
    EXPECT_EQ(menu().m_Text_Reload->text, "1.2 s");
}

}  // namespace

namespace {

TEST_F(MenuStartTest, MenuWaitsOneSecondForALateProfile) {
    // A scene with the menu but no profile object, so that the screen has to start without one.
    engine().registerScene("Menu only", [](Engine& e) { buildMenu(e); });
    engine().loadScene("Menu only");
    frames(2);
    ASSERT_TRUE(StartCanvas::Instance) << "the screen starts without a profile";
    // Stored before the profile object is created, so that the profile finds the 75 when it loads.
    store.setInt("Money", 75);
    createProfileObject(engine());  // arrives half a second late
    // About half a second after the screen started, the profile is there but the menu must not
    // have read it yet. The next 0.6 s bring the total to about 1.1 s, just past the one-second
    // wait.
    seconds(0.5f);
    EXPECT_NE(menu().m_Text_Money->text, "75") << "Init waits the whole second";
    seconds(0.6f);
    EXPECT_EQ(menu().m_Text_Money->text, "75");
    EXPECT_EQ(caption("Button_Equip"), "Equipped");
    EXPECT_EQ(Log::errorCount(), 0u);
}

// The 1.2 s outlast the menu's one-second wait for a profile, which ends in exactly one error. The
// three presses must then bring the total to three or more. The test stays away from profile(),
// which would itself end the test when there is none.
TEST_F(MenuStartTest, MenuWithoutAnyProfileSaysSoAndKeepsRunning) {
    engine().registerScene("Menu only", [](Engine& e) { buildMenu(e); });
    engine().loadScene("Menu only");
    seconds(1.2f);
    EXPECT_EQ(Log::errorCount(), 1u);
    ASSERT_TRUE(tap("Button_Guns"));
    ASSERT_TRUE(tap("Tile_Shotgun"));  // every press is refused with a message, none crashes
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_GE(Log::errorCount(), 3u);
}

// Landscape phones and desktop windows of any shape: the reference layout always fits, so no two
// boxes of a panel overlap and none leaves the screen.
TEST_F(MenuStartTest, LayoutFitsEveryLandscapeScreen) {
    ASSERT_TRUE(openMenu());
    // Each row names boxes that stand side by side, listed from left to right. The order matters:
    // the overlap check compares a box only with the one named before it. Boxes of different
    // panels belong in different rows, since they may share the same place.
    const std::vector<std::vector<std::string>> rows = {
        {"Gun_List", "Gun_Details"},
        {"Solider_List", "Solider_Details"},
        {"Map_Box", "Level_Box", "Difficulty_Box"},
        {"Button_Home", "Button_Guns", "Button_Soliders", "Button_Play", "Button_Settings", "Counter_HealthBox", "Counter_Money"},
    };
    // Shapes from 4:3 (1024x768, 800x600) to 20:9 (3200x1440), in small and large sizes.
    const std::pair<int, int> screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {1920, 1200}, {800, 600}, {3200, 1440}};
    for (auto [w, h] : screens) {
        ui->setScreenSize(w, h);
        frames(2);
        for (const auto& row : rows) {
            for (const std::string& name : row) {
                GameObject& o = object(name);
                // The box may sit in a closed panel, so it and its parents up to the root are
                // switched on before measuring. They stay on afterwards, which does no harm
                // because boxes are compared only within their own row.
                for (Transform* t = &o.transform(); t; t = t->parent()) t->gameObject().setActive(true);
                // Lays out at once, so the rectangle read next belongs to the panel just opened
                // and to the current screen size.
                ui->layoutNow();
                const UiRect r = o.getComponent<RectTransform>()->screenRect();
                // Half a pixel of slack on each side absorbs rounding when the layout is scaled to
                // the screen.
                EXPECT_GE(r.x, -0.5f) << name << " at " << w << "x" << h;
                EXPECT_LE(r.xMax(), w + 0.5f) << name << " at " << w << "x" << h;
                EXPECT_GE(r.y, -0.5f) << name << " at " << w << "x" << h;
                EXPECT_LE(r.yMax(), h + 0.5f) << name << " at " << w << "x" << h;
            }
            // Starts at 1 to pair each box with its left neighbour. It is a separate loop because
            // the one above must first have opened and laid out the whole row. A box ending at
            // 640.4 beside one starting at 640 still passes, as 640.4 is below 640.5.
            for (std::size_t i = 1; i < row.size(); ++i) {
                const UiRect a = object(row[i - 1]).getComponent<RectTransform>()->screenRect();
                const UiRect b = object(row[i]).getComponent<RectTransform>()->screenRect();
                EXPECT_LE(a.xMax(), b.x + 0.5f) << row[i - 1] << " overlaps " << row[i] << " at " << w << "x" << h;
            }
        }
    }
}

}  // namespace
