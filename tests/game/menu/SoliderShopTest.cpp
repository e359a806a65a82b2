// The soldier panel: previewing, buying and equipping soldiers.
#include "MenuFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

// Drives the soldier panel from a chosen amount of money and set of owned soldiers, and checks
// what a tap changes in the profile, the store and the scene. Each test starts with showSolider,
// which fills the store before the menu opens and leaves one soldier previewed. Further taps then
// buy, equip or preview, and the results are read from captions, sprites, models and the store's
// list of writes.
class SoliderShopTest : public MenuTest {
protected:
    // Has to return void, because ASSERT_TRUE leaves the function it stands in with a plain
    // return.
    void showSolider(int money, const std::string& owned, const std::string& soldier) {
        store.setInt("Money", money);
        store.setString("SolActive", owned);
        ASSERT_TRUE(openMenu());
        ASSERT_TRUE(tap("Button_Soliders"));
        ASSERT_TRUE(tap("Tile_" + soldier));
        // Drops what was recorded so far, so later checks of the list see just the test's own
        // taps.
        store.writes.clear();
    }
    std::string priceLabel() { return firstTextInChildren(*childObject(object("Button_BuyOrEquip_Solider"), "Money"))->text; }
    // Compares material pointers, so an equal copy of the look would not pass. Sol_2 must have at
    // least three children, each with a MeshRenderer.
    bool sharedModelWears(const std::shared_ptr<const Material>& look) {
        GameObject& shared = object("Sol_2");
        for (int i = 0; i < 3; ++i)
            if (childObject(shared, i)->getComponent<MeshRenderer>()->material() != look) return false;
        return true;
    }
};

TEST_F(SoliderShopTest, MoneyOfExactlyThePriceIsNotEnoughOneMoreIs) {
    showSolider(600, "Sol_1", "Sol_2");
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Buy");
    EXPECT_EQ(widget<Text>("Solider_Button_Text").alignment, TextAlignment::MiddleLeft);
    EXPECT_EQ(priceLabel(), "600") << "soldier prices carry no currency sign";
    ASSERT_TRUE(tap("Button_BuyOrEquip_Solider"));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(profile().m_Number_Money, 600);

    // Set in the profile, not the store: the purchase goes by the profile's money. 601 passes the
    // price of 600 and leaves 1.
    profile().m_Number_Money = 601;
    ASSERT_TRUE(tap("Button_BuyOrEquip_Solider"));
    EXPECT_EQ(profile().m_Number_Money, 1);
    EXPECT_EQ(store.getInt("Money"), 1);
    EXPECT_EQ(store.getString("SolActive"), "Sol_1,Sol_2");
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipp") << "bought, not yet equipped";
    EXPECT_EQ(widget<Text>("Solider_Button_Text").alignment, TextAlignment::MiddleCenter);
    EXPECT_EQ(widget<Image>("Button_BuyOrEquip_Solider").sprite, menu().m_Sprite_Equip);
    // The purchase alone leaves the first soldier equipped; the next tap makes the change.
    EXPECT_EQ(profile().m_Name_Solider, "Sol_1");

    ASSERT_TRUE(tap("Button_BuyOrEquip_Solider"));
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipped");
    EXPECT_EQ(profile().m_Name_Solider, "Sol_2");
    EXPECT_EQ(store.getString("Solider"), "Sol_2");
}

TEST_F(SoliderShopTest, EquippingTheThirdSoldierSetsThePlayersHealth) {
    // With no money at all, an owned soldier can still be equipped.
    showSolider(0, "Sol_1,Sol_3", "Sol_3");
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipp");
    EXPECT_EQ(menu().m_Text_Health->text, "150");
    EXPECT_EQ(menu().m_Text_Shield->text, "20");
    ASSERT_TRUE(tap("Button_BuyOrEquip_Solider"));
    EXPECT_EQ(profile().m_Number_Health_Player, 150) << "the Sol_3 row of the soldier table";
    EXPECT_EQ(store.getString("Solider"), "Sol_3");
    // The full list is compared, so the new health must not be stored along with the name.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"Solider"}));
    EXPECT_EQ(widget<Image>("Button_BuyOrEquip_Solider").sprite, menu().m_Sprite_Equiped);
}

TEST_F(SoliderShopTest, PreviewingTheFifthThenTheFirstSwapsModelsAndLooks) {
    showSolider(0, "Sol_1", "Sol_5");
    EXPECT_TRUE(object("Sol_2").activeSelf());
    EXPECT_FALSE(object("Sol_1").activeSelf());
    // The fifth soldier is shown on the Sol_2 object wearing his own materials, which is why Sol_2
    // is the active model here.
    EXPECT_TRUE(sharedModelWears(profile().Solider_Look("Sol_5")));
    EXPECT_TRUE(childObject(object("Tile_Sol_5"), "BackImage")->activeSelf());
    EXPECT_FALSE(childObject(object("Tile_Sol_1"), "BackImage")->activeSelf());
    EXPECT_EQ(priceLabel(), "5000");
    EXPECT_EQ(menu().m_Name_Solider_Is_Chosse, "Sol_5");

    // The write check below covers this tap; showSolider cleared the list after its tap on the
    // fifth tile.
    ASSERT_TRUE(tap("Tile_Sol_1"));
    EXPECT_TRUE(object("Sol_1").activeSelf());
    EXPECT_FALSE(object("Sol_2").activeSelf());
    EXPECT_EQ(caption("Button_BuyOrEquip_Solider"), "Equipped");
    EXPECT_FALSE(childObject(object("Button_BuyOrEquip_Solider"), "Money")->activeSelf());
    EXPECT_TRUE(store.writes.empty()) << "previewing stores nothing";
}

}  // namespace
