// The revive ad over a level in play: the wave behind the card stands still, so the revived soldier
// comes back at full health, and the level runs on at its own pace once the card is gone.
#include "LevelFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiFind.h"
#include "game/ads/AdPlayer.h"
#include "game/ads/AdsController.h"

using namespace sl;
using sl::testing::LevelTest;

TEST_F(LevelTest, EnemiesDoNoDamageWhileTheReviveAdShowsAndTheLevelRunsOnAfter) {
    const std::string unit = profile->m_AdsController->m_Unit_Id_Revive;
    ads.finishLoad(unit);
    openLevel(1, GameLevel::Easy);
    waitForWave();
    Health& player = *level().m_targetPlayer->getComponent<Health>();
    const float full = player.health;
    ASSERT_TRUE(runUntil([&] { return player.health < full; }, 30)) << "the wave never hit the standing soldier";

    player.Takedamage(10000);
    engine.step(kDt);
    ASSERT_FALSE(player.alive);
    dialogs().Click_Button_Revive();
    // The card goes up as the device's ad does; its countdown earns the reward, which the network
    // hands to the controller, which revives the soldier behind the card.
    sl::testing::ManualAdNetwork::Ad& ad = *ads.latest(unit);
    ASSERT_EQ(ad.shows, 1);
    ASSERT_TRUE(AdPlayer::Open(engine, 2.0f, {[&] { ad.events.earnedReward({"reward", 1}); },
                                              [&] { ad.events.closed(); }}));
    engine.runSeconds(2.5f, kDt);
    ASSERT_TRUE(AdPlayer::Instance->earned());
    EXPECT_TRUE(player.alive) << "revived behind the card";
    EXPECT_FLOAT_EQ(player.health, player.maxHealth());
    engine.runSeconds(6.0f, kDt);  // long enough for the wave in play to land several shots
    EXPECT_FLOAT_EQ(player.health, player.maxHealth()) << "no shot lands while the card covers the level";

    Transform* close = AdPlayer::Instance->transform().findDescendant("Button_Close_Ad");
    ASSERT_TRUE(close->gameObject().getComponent<Button>()->click());
    engine.step(kDt);
    EXPECT_EQ(engine.time().timeScale, 1.0f) << "the level's own pace is back";
    EXPECT_FALSE(dialogs().m_Dialog_End->activeSelf());
    EXPECT_TRUE(runUntil([&] { return player.health < player.maxHealth(); }, 30)) << "and the wave fights on";
}
