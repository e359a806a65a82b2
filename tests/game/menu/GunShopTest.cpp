// The gun panel: showing, buying, equipping into the two slots and upgrading.
#include "MenuFixture.h"

#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

// Adds nothing to MenuTest but a suite name. The tests pass showGun the money, the stored gun list
// and the gun to press; in that list each name ends in its upgrade level, so "Shotgun1" is the
// Shotgun at level 1.
class GunShopTest : public MenuTest {};

TEST_F(GunShopTest, UnownedGunOffersToBuyAndLocksTheUpgrade) {
    // With no money at all the offer must still appear, price included; whether it can be paid is
    // decided at the press on Buy.
    showGun(0, "Pistol0,UZI0", "Shotgun");
    StartCanvas& m = menu();
    EXPECT_EQ(caption("Button_Equip"), "Buy");
    EXPECT_EQ(widget<Text>("Equip_Text").alignment, TextAlignment::MiddleLeft);
    EXPECT_EQ(widget<Image>("Button_Equip").sprite, m.m_Sprite_Buy);
    EXPECT_TRUE(childObject(object("Button_Equip"), "Money")->activeSelf());
    EXPECT_EQ(firstTextInChildren(*childObject(object("Button_Equip"), "Money"))->text, "800$");
    // A gun that is not owned has no upgrade to price, so the caption carries no second line and
    // the button is closed.
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade");
    EXPECT_FALSE(widget<Button>("Button_Upgrade").interactable());
    // The panel describes the pressed gun, and only its tile and models are marked.
    EXPECT_EQ(m.m_Text_NameGun->text, "Shotgun");
    EXPECT_EQ(m.m_Name_Now_Click_Weapon, "Shotgun");
    EXPECT_EQ(m.m_Text_Damage->text, "60");
    EXPECT_EQ(m.m_Text_Capacity->text, "6");
    EXPECT_EQ(firstTextInChildren(object("Tile_Shotgun"))->color, UiColor(1, 1, 0, 1));
    EXPECT_EQ(firstTextInChildren(object("Tile_UZI"))->color, UiColor::white());
    EXPECT_TRUE(childObject(object("Tile_Shotgun"), "BackImage")->activeSelf());
    EXPECT_FALSE(childObject(object("Tile_UZI"), "BackImage")->activeSelf());
    EXPECT_TRUE(object("Gun_Shotgun").activeSelf());
    EXPECT_TRUE(object("Magazines_Shotgun").activeSelf());
    EXPECT_FALSE(object("Gun_UZI").activeSelf());
}

TEST_F(GunShopTest, MoneyOfExactlyThePriceBuysTheGun) {
    // The lower edge of what is enough: 800 coins against a price of 800 must buy and leave 0, so
    // the comparison has to include equality.
    showGun(800, "Pistol0,UZI0", "Shotgun");
    ASSERT_TRUE(tap("Button_Equip"));
    GameSetting& p = profile();
    EXPECT_EQ(p.m_Number_Money, 0);
    EXPECT_EQ(store.getInt("Money"), 0);
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0,Shotgun0");
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("Shotgun"), 0);
    EXPECT_EQ(caption("Button_Equip"), "Equip") << "a bought gun is owned, not in a slot";
    EXPECT_FALSE(childObject(object("Button_Equip"), "Money")->activeSelf());
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n200$");
    EXPECT_TRUE(widget<Button>("Button_Upgrade").interactable());
    EXPECT_EQ(menu().m_Text_Money->text, "0");
    // Buying leaves both slots alone; UZI and Pistol stay where they were until Equip is pressed.
    EXPECT_EQ(p.m_Name_Gun_1, "UZI");
    EXPECT_EQ(p.m_Name_Gun_2, "Pistol");
}

TEST_F(GunShopTest, OneCoinShortBuysNothing) {
    // The other side of the edge: 799 against 800. The button still takes the press, and the empty
    // write log shows that nothing was stored, not even an unchanged value.
    showGun(799, "Pistol0,UZI0", "Shotgun");
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(profile().m_Number_Money, 799);
    EXPECT_EQ(caption("Button_Equip"), "Buy");
}

// A level-2 Pistol stands at table level 3: capacity 16, damage 28, and its upgrade costs the
// level-3 price, 250. Level 3 is table level 4: 18, 33, and 400.
TEST_F(GunShopTest, ThePanelShowsTheGunsNumbersAtItsLevelNowOnOpeningAndOnReselecting) {
    store.setInt("Money", 1000);
    store.setString("Gun", "Pistol2,UZI0");
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Guns"));
    StartCanvas& m = menu();
    EXPECT_EQ(m.m_Text_NameGun->text, "Pistol") << "the panel opens on the Pistol";
    EXPECT_EQ(m.m_Text_Capacity->text, "16");
    EXPECT_EQ(m.m_Text_Damage->text, "28");
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n250$");

    // Pressing the tile that is already shown must give the same numbers again, taken from the
    // gun's current level.
    ASSERT_TRUE(tap("Tile_Pistol"));
    EXPECT_EQ(m.m_Text_Capacity->text, "16");
    EXPECT_EQ(m.m_Text_Damage->text, "28");
    ASSERT_TRUE(tap("Button_Upgrade"));
    EXPECT_EQ(store.getString("Gun"), "Pistol3,UZI0");
    EXPECT_EQ(m.m_Text_Capacity->text, "18");
    EXPECT_EQ(m.m_Text_Damage->text, "33");
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n400$");

    ASSERT_TRUE(tap("Tile_UZI"));
    EXPECT_EQ(m.m_Text_Capacity->text, "30");
    ASSERT_TRUE(tap("Tile_Pistol"));
    EXPECT_EQ(m.m_Text_Capacity->text, "18") << "the upgraded numbers, not the tile's from the menu's opening";
    EXPECT_EQ(m.m_Text_Damage->text, "33");
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n400$");
}

TEST_F(GunShopTest, AGunFromAnotherVersionIsNotShownAndSurvivesABuy) {
    // M160 reads as the gun M16 at level 0. Its entry must keep its place in the list when a
    // purchase rewrites the whole string, or the player would lose that gun; the Shotgun is added
    // at the end.
    showGun(800, "Pistol0,M160,UZI0", "Shotgun");
    EXPECT_EQ(find("Tile_M16"), nullptr) << "no tile for a gun the tables do not know";
    for (const char* gun : {"Pistol", "UZI", "Shotgun", "Rifle"}) EXPECT_NE(find(std::string("Tile_") + gun), nullptr) << gun;
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_EQ(store.getString("Gun"), "Pistol0,M160,UZI0,Shotgun0");
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(GunShopTest, UnreadablePriceLabelBuysNothingAndSaysWhy) {
    showGun(5000, "Pistol0,UZI0", "Shotgun");
    // The price is taken from the button's label at the press, so spoiling the text spoils the
    // purchase. 5000 coins would cover 800, which leaves the unreadable label as the reason for
    // the refusal.
    firstTextInChildren(*childObject(object("Button_Equip"), "Money"))->text = "eight hundred";
    Log::resetCounters();
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(profile().m_Number_Money, 5000);
    EXPECT_EQ(Log::errorCount(), 1u);
    ASSERT_FALSE(Log::recentProblems().empty());
    EXPECT_NE(Log::recentProblems().back().find("eight hundred"), std::string::npos) << Log::recentProblems().back();
}

TEST_F(GunShopTest, EquipsFillSlotTwoThenSlotOne) {
    // The slots start with UZI in 1 and Pistol in 2. The Shotgun replaces the Pistol, then the
    // Rifle replaces the UZI, so two equips in a row end with both new guns in the slots.
    showGun(0, "Pistol0,UZI0,Shotgun1,Rifle0", "Shotgun");
    EXPECT_EQ(caption("Button_Equip"), "Equip");
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_EQ(profile().m_Name_Gun_2, "Shotgun") << "the first equip of a run fills slot 2";
    EXPECT_EQ(store.getString("Weapon2"), "Shotgun");
    EXPECT_EQ(profile().m_Name_Gun_1, "UZI");
    EXPECT_EQ(caption("Button_Equip"), "Equipped");
    EXPECT_EQ(widget<Image>("Button_Equip").sprite, menu().m_Sprite_Equiped);

    ASSERT_TRUE(tap("Tile_Rifle"));
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_EQ(profile().m_Name_Gun_1, "Rifle") << "the second fills slot 1";
    EXPECT_EQ(store.getString("Weapon1"), "Rifle");
    EXPECT_EQ(profile().m_Name_Gun_2, "Shotgun");

    store.writes.clear();
    ASSERT_TRUE(tap("Button_Equip"));  // "Equipped": nothing changes
    EXPECT_TRUE(store.writes.empty());
    // Two equips leave this counter at 1, and a press on an equipped gun must not move it.
    EXPECT_EQ(profile().m_Number_Gun_Equip, 1);
}

TEST_F(GunShopTest, UpgradingFromLevelThreeReachesMaxUpgrade) {
    // Level 4 is the last one, so this upgrade meets two edges at once: money equal to the price,
    // and a caption that has no next price to show.
    showGun(400, "Pistol3,UZI0", "Pistol");
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n400$");
    ASSERT_TRUE(tap("Button_Upgrade"));
    GameSetting& p = profile();
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("Pistol"), 4);
    EXPECT_EQ(store.getString("Gun"), "Pistol4,UZI0");
    EXPECT_EQ(p.m_Number_Money, 0) << "money of exactly the price upgrades";
    EXPECT_EQ(store.getInt("Money"), 0);
    EXPECT_EQ(caption("Button_Upgrade"), "Max Upgrade");
    EXPECT_FALSE(widget<Button>("Button_Upgrade").interactable());
    EXPECT_EQ(menu().m_Text_Capacity->text, "21") << "row 4 of the Pistol's table";
    EXPECT_EQ(menu().m_Text_Damage->text, "38");

    store.writes.clear();
    // tap succeeds when the touch lands on the button, open or closed, so the proof that nothing
    // happened is the empty write log and the unchanged level.
    ASSERT_TRUE(tap("Button_Upgrade"));  // disabled: the press changes nothing
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(p.m_Dic_GunUpgrade.at("Pistol"), 4);
}

TEST_F(GunShopTest, UpgradeNeedsTheFullPriceAndChargesTheShownGun) {
    // 1000 - 800 leaves 200, exactly the first upgrade. The Shotgun is owned but in neither slot,
    // so the charge and the new level must follow the gun on the panel and not an equipped one.
    showGun(1000, "Pistol0,UZI0", "Shotgun");
    ASSERT_TRUE(tap("Button_Equip"));  // buy for 800
    ASSERT_TRUE(tap("Button_Upgrade"));  // level 1 of the Shotgun: 200
    EXPECT_EQ(profile().m_Number_Money, 0);
    EXPECT_EQ(profile().m_Dic_GunUpgrade.at("Shotgun"), 1);
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n350$");
    EXPECT_EQ(menu().m_Text_Capacity->text, "7");
    EXPECT_EQ(menu().m_Text_Damage->text, "70");

    store.writes.clear();
    ASSERT_TRUE(tap("Button_Upgrade"));  // 0 money: nothing
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(profile().m_Dic_GunUpgrade.at("Shotgun"), 1);
}

}  // namespace
