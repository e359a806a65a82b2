// The shops act on what they show, kept in fields: a label's text is only output.
#include "MenuFixture.h"

#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

using ShopState = StartCanvas::ShopState;

// Plays through the gun and soldier shops and checks that a tap acts on the menu's state and price
// fields, with captions following from them. The menu tests store money, open a panel and tap a
// tile to show an item. They then tap the panel's button and read back fields, captions and stored
// values. The last test opens no menu and calls the two caption functions directly.
class ShopStateTest : public MenuTest {};

TEST_F(ShopStateTest, TheShownGunsStateAndPriceAreFieldsWrittenWithTheirLabels) {
    showGun(5000, "Pistol0,UZI0,Rifle0", "Shotgun");
    EXPECT_EQ(menu().m_Gun_Shop_State, ShopState::Buy);
    EXPECT_EQ(menu().m_Gun_Price, 800);
    ASSERT_TRUE(tap("Tile_Rifle"));
    EXPECT_EQ(menu().m_Gun_Shop_State, ShopState::Equip);
    EXPECT_EQ(caption("Button_Equip"), "Equip");
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_EQ(menu().m_Gun_Shop_State, ShopState::Equipped);
    EXPECT_EQ(caption("Button_Equip"), "Equipped");
}

TEST_F(ShopStateTest, RewordedLabelsChangeNothingThatHappens) {
    showGun(5000, "Pistol0,UZI0", "Shotgun");
    // The gun's name and the button's caption say something else; the shop sells the shown gun.
    menu().m_Text_NameGun->text = "MachineGun";
    // The shown Shotgun is not owned, so the state is still Buy while the caption now claims
    // Equipped.
    firstTextInChildren(*childObject(object("Button_Equip"), "Equip_Text"))->text = "Equipped";
    ASSERT_TRUE(tap("Button_Equip"));
    // 5000 minus the Shotgun's price of 800; the sale went by the fields, not by the name label.
    EXPECT_EQ(profile().m_Number_Money, 4200);
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0,Shotgun0");
    EXPECT_EQ(profile().m_Dic_GunUpgrade.count("MachineGun"), 0u);
    // Buying does not equip: the state stops at Equip and waits for another tap.
    EXPECT_EQ(menu().m_Gun_Shop_State, ShopState::Equip);
}

TEST_F(ShopStateTest, ASoldiersShopStateAndPriceAreFields) {
    store.setInt("Money", 5000);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Soliders"));
    ASSERT_TRUE(tap("Tile_Sol_3"));
    EXPECT_EQ(menu().m_Solider_Shop_State, ShopState::Buy);
    EXPECT_EQ(menu().m_Solider_Price, 1500);
    ASSERT_TRUE(tap("Button_BuyOrEquip_Solider"));
    EXPECT_EQ(menu().m_Solider_Shop_State, ShopState::Equip);
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipp");
}

TEST(ShopCaptions, OneWordPerState) {
    struct Case { ShopState state; const char* gun; const char* soldier; };
    const Case cases[] = {
        {ShopState::Buy, "Buy", "Buy"},
        {ShopState::Equip, "Equip", "Equipp"},
        {ShopState::Equipped, "Equipped", "Equipped"},
    };
    // The shops differ in their word for Equip, so each caption function is compared with its own
    // column.
    for (const Case& c : cases) {
        EXPECT_EQ(detail::gunShopCaption(c.state), c.gun);
        EXPECT_EQ(detail::soliderShopCaption(c.state), c.soldier);
    }
}

}  // namespace
