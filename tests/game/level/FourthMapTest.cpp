// A map added only as data (a catalogue entry and its layout file in the fixture's assets) is a
// level scene that plays like the shipped ones.
#include "LevelFixture.h"

#include "game/level/UI_Input.h"

using namespace sl;
using sl::testing::LevelTest;

namespace {

class FourthMapTest : public LevelTest {
protected:
    void SetUp() override {
        assets = TextAssets({std::filesystem::path(STORMLINE_SOURCE_DIR) / "tests/game/fixtures/extended",
                             std::filesystem::path(STORMLINE_SOURCE_DIR) / "assets"});
        LevelTest::SetUp();
    }
};

TEST_F(FourthMapTest, TheQuarryPlaysFromItsLayoutAndKeepsItsOwnProgress) {
    openLevel(1, GameLevel::Easy, "Quarry");
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(waves().m_Trans_PointSpawn.size(), 7u) << "the quarry's seven spawn points";
    const Vector3 start = level().m_targetPlayer->transform().position();
    EXPECT_EQ(start.z, -24.0f) << "at one of its start points";
    waitForWave();
    ASSERT_FALSE(activeEnemies().empty());
    while (!dialogs().m_Dialog_Win->activeSelf()) {
        killActiveEnemies();
        engine.runSeconds(5.1f);
        if (!dialogs().m_Dialog_Win->activeSelf()) waitForWave();
    }
    EXPECT_EQ(store.getInt("Quarry"), 2);
    EXPECT_EQ(store.getString("Star_Cotain_Quarry"), "1");
    EXPECT_EQ(Log::errorCount(), 0u);
}

}  // namespace
