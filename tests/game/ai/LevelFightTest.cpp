// A whole level played by the enemies against a player who stands in the open at the start point:
// they find the player, walk the navigation mesh to it and shoot it dead, and the end dialog opens.
#include "../level/LevelFixture.h"

#include "engine/nav/Navigation.h"
#include "game/ai/ZarnAI_Brain.h"

#include <map>

using namespace sl;
using sl::testing::LevelTest;

namespace {

class LevelFightTest : public LevelTest {
protected:
    // Plays until the player dies or the time runs out, noting the soldiers' places every second.
    void standInTheOpen(float seconds) {
        Health& player = *level().m_targetPlayer->getComponent<Health>();
        Navigation& navigation = *engine.system<Navigation>();
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames && (player.alive || i < 600); ++i) {
            engine.step(kDt);
            if (i % 60 != 0) continue;
            for (GameObject* e : activeEnemies()) {
                const Vector3 p = e->transform().position();
                NavPosition on;
                ASSERT_TRUE(navigation.nearestPosition(p, 0.3f, kAllAreas, on)) << "off the mesh at " << i;
                auto [it, fresh] = firstPlace.try_emplace(e, p);
                if (!fresh) longestWalk = std::max(longestWalk, Vector3::distance(it->second, p));
            }
        }
    }
    std::map<GameObject*, Vector3> firstPlace;
    float longestWalk = 0;
};

}  // namespace

TEST_F(LevelFightTest, OnLevelOneAPlayerWhoStandsInTheOpenIsShotDeadAndTheEndDialogOpensOnEasyAndOnHard) {
    for (GameLevel difficulty : {GameLevel::Easy, GameLevel::Hard}) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        openLevel(1, difficulty);
        waitForWave();
        Health& player = *level().m_targetPlayer->getComponent<Health>();
        ASSERT_TRUE(runUntil([&] { return player.alive; }, 1));
        firstPlace.clear();
        longestWalk = 0;
        standInTheOpen(60);
        EXPECT_FALSE(player.alive);
        EXPECT_LT(player.health, 1.0f);
        EXPECT_TRUE(dialogs().m_Dialog_End->activeInHierarchy());
        EXPECT_GT(longestWalk, 5.0f) << "the soldiers walked to the player";
    }
}
