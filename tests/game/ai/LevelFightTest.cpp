// A whole level played by the enemies against a player who stands in the open at the start point:
// they find the player, walk the navigation mesh to it and shoot it dead, and the end dialog opens.
#include "../level/LevelFixture.h"

#include "engine/nav/Navigation.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/WeaponInfo.h"

#include <map>

using namespace sl;
using sl::testing::LevelTest;

namespace {

// Turns every soldier's gun at its target (1 m above it) each physics step, as the gun's own aiming
// does; keeps this test independent of where the gun's animated hand points.
class AimStandIn : public Component {
public:
    std::vector<ZarnAI_Brain*> brains;
    void onFixedStep() override {
        for (ZarnAI_Brain* b : brains) {
            if (!b->isActiveAndEnabled() || !b->Target || !b->Gun) continue;
            WeaponInfo* gun = b->Gun->getComponent<WeaponInfo>();
            if (gun && gun->BulletSpawner)
                gun->BulletSpawner->transform().lookAt(b->Target->transform().position() + Vector3::up());
        }
    }
};

class LevelFightTest : public LevelTest {
protected:
    void aimLikeTheGuns() {
        AimStandIn& aim = engine.createObject("AimStandIn").addComponent<AimStandIn>();
        for (const Ref<GameObject>& o : ObjectPolling::SharedInstance->pooledObjects)
            if (ZarnAI_Brain* b = o ? o->getComponent<ZarnAI_Brain>() : nullptr) aim.brains.push_back(b);
    }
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
        aimLikeTheGuns();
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
