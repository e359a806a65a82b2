// A seventh gun and a fourth map, added only as data in the fixture's assets
// (tests/game/fixtures/extended), appear in the menu, are bought, selected and played.
#include "MenuFixture.h"

#include "game/menu/ChooseLevelsScript.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/DataMng.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

class CatalogExtensionTest : public MenuTest {
protected:
    void SetUp() override {
        // Assigned before the base SetUp, which starts the engine and registers the address of
        // this member as the TextAssets service; what the engine reads from then on must already
        // come from both folders.
        assets = TextAssets({std::filesystem::path(STORMLINE_SOURCE_DIR) / "tests/game/fixtures/extended",
                             std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"});
        MenuTest::SetUp();
    }
};

TEST_F(CatalogExtensionTest, TheSeventhGunIsOnSaleAtItsPriceAndUpgradesByItsRows) {
    // 2000 coins cover the purchase and one upgrade: 2000 - 1200 leaves 800, and 800 - 230 leaves
    // 570, the two balances checked below.
    store.setInt("Money", 2000);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(Log::errorCount(), 0u) << "the catalogue and the tables agree";
    EXPECT_EQ(GameCatalog::of(engine()).guns.size(), 7u);
    ASSERT_TRUE(tap("Button_Guns"));
    ASSERT_TRUE(tap("Tile_Carbine"));
    EXPECT_EQ(caption("Button_Equip"), "Buy");
    EXPECT_EQ(firstTextInChildren(*childObject(object("Button_Equip"), "Money"))->text, "1200$");
    EXPECT_EQ(menu().m_Text_Damage->text, "32");
    EXPECT_TRUE(object("Gun_Carbine").activeSelf()) << "its model turns on the stand";
    ASSERT_TRUE(tap("Button_Equip"));
    EXPECT_EQ(profile().m_Number_Money, 800);
    // The bought gun goes to the end of the stored list as its name followed by its upgrade level,
    // here 0.
    EXPECT_EQ(store.getString("Gun"), "Pistol0,UZI0,Carbine0");
    EXPECT_EQ(caption("Button_Upgrade"), "Upgrade\n230$") << "the first price column of its row";
    ASSERT_TRUE(tap("Button_Upgrade"));
    EXPECT_EQ(profile().m_Number_Money, 570);
    EXPECT_EQ(menu().m_Text_Capacity->text, "28");
}

TEST_F(CatalogExtensionTest, TheFourthMapHasAPictureAStarListAndIsSelected) {
    ASSERT_TRUE(openMenu());
    // The star list must exist as soon as the menu is open, before the map was ever chosen.
    EXPECT_EQ(profile().m_Dic_StarLevel.count("Quarry"), 1u);
    ASSERT_TRUE(tap("Button_Play"));
    ASSERT_NE(find("Level_Image_3"), nullptr);
    ASSERT_TRUE(tap("Level_Image_3"));
    EXPECT_EQ(profile().m_Name_Level_Select, "Quarry");
    EXPECT_EQ(widget<Image>("Level_Image_3").sprite, menu().m_chooseLevelsScript->m_Sprite_LevelChoose);
    // Choosing a map must leave the plain sprite on this other picture, so that the two do not
    // both look chosen.
    EXPECT_EQ(widget<Image>("Level_Image_1").sprite, menu().m_chooseLevelsScript->m_Sprite_Level);
}

}  // namespace
