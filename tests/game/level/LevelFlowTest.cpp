/*
 * Plays levels from banner to win, death, pause or exit and checks what reaches the screen, the
 * profile and the store. After openLevel, tests that need the player or enemies call waitForWave,
 * then hurt, kill or click, and step a frame where the result comes with the next update. Several
 * set wave or kill counters by hand to reach an ending without playing up to it. Money and
 * progress build up in one profile, so repeated cases compare differences or reset what they
 * depend on.
 */
#include "LevelFixture.h"
#include "content/scenes/ProfileObject.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "game/ai/ZarnAI_Brain.h"
#include "game/combat/WeaponInfo.h"
#include "game/level/OnPosAttack.h"
#include "game/level/UIControl.h"
#include "game/level/UI_Input.h"
#include "engine/ui/Slider.h"

#include <set>

using namespace sl;
using sl::testing::LevelTest;

std::string sl::testing::LevelTest::text(GameObject* root, std::string_view name) {
    Text* t = root ? textOfDescendant(*root, name) : nullptr;
    return t ? t->text : "<none>";
}

namespace {
// Passes null through, so calls can be nested without a check at each level.
GameObject* child(GameObject* o, int i) { return o ? childObject(*o, i) : nullptr; }
}  // namespace

TEST_F(LevelTest, BannersThenAWaveOfEnemiesWithTheLevelsStrength) {
    openLevel(1, GameLevel::Easy);
    GameObject* levelBanner = dialogs().m_Dialog_Levels.get();
    ASSERT_TRUE(levelBanner && levelBanner->activeInHierarchy());
    EXPECT_EQ(firstTextInChildren(*levelBanner)->text, "Level 1");
    // A level has 5 enemies plus its number, so level 1 has 6 and level 2 has 7.
    EXPECT_EQ(waves().m_Int_Total_AIs, 6);
    EXPECT_EQ(text(&level().m_UI_Input->gameObject(), "Text_Total_AI"), "6");
    EXPECT_EQ(text(&level().m_UI_Input->gameObject(), "Text_Now_AI"), "0");
    EXPECT_FALSE(level().m_targetPlayer->activeSelf()) << "the player comes in with the first wave";

    ASSERT_TRUE(runUntil([&] { return dialogs().m_Dialog_Wave->activeInHierarchy(); }, 5));
    EXPECT_FALSE(levelBanner->activeSelf());
    waitForWave();
    EXPECT_TRUE(level().m_targetPlayer->activeSelf());
    EXPECT_TRUE(level().m_2D_Radar->activeSelf());
    std::vector<GameObject*> enemies = activeEnemies();
    // Waves are keyed from 0, so this is the size of the first one.
    ASSERT_EQ(static_cast<int>(enemies.size()), waves().m_Dic_Number_Ways_And_AI.at(0));
    EXPECT_EQ(waves().m_number_Now_AI_In_Wave, static_cast<int>(enemies.size()));
    std::set<std::pair<int, int>> places;
    for (GameObject* e : enemies) {
        EXPECT_FLOAT_EQ(e->getComponent<Health>()->health, 31.0f);
        EXPECT_NE(e->getComponent<Health>()->animator(), nullptr) << "the enemy's body model animates";
        WeaponInfo* gun = e->getComponent<ZarnAI_Brain>()->Gun->getComponent<WeaponInfo>();
        EXPECT_FLOAT_EQ(gun->Damage, 6.0f);
        EXPECT_FLOAT_EQ(gun->fireRate, 0.85f);
        Vector3 p = e->transform().position();
        // Positions are rounded to whole units and a set drops repeats, so two enemies on one spot
        // would leave fewer places than enemies.
        places.insert({static_cast<int>(std::round(p.x)), static_cast<int>(std::round(p.z))});
    }
    EXPECT_EQ(places.size(), enemies.size()) << "two enemies of a wave never share a spawn point";
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(LevelTest, WinningPaysStarsProgressAndCoinsThenTheNextLevelStartsInTheSameScene) {
    openLevel(1, GameLevel::Hard);  // never won before: the win counts as Easy
    const std::string x2 = profile->m_AdsController->m_Unit_Id_X2;
    ads.finishLoad(x2);  // a doubled-reward ad is ready
    int deaths = 0;
    // Each pass plays one wave: wait for it, kill it, then run just over the 5 s a body stays. The
    // win dialog ends the loop.
    while (GameObject* win = dialogs().m_Dialog_Win.get()) {
        if (win->activeSelf()) break;
        waitForWave();
        const auto enemies = activeEnemies();
        deaths += static_cast<int>(enemies.size());
        killActiveEnemies();
        EXPECT_EQ(waves().m_Int_Kill_Number, deaths) << "kills count at the death, before the enemy leaves";
        engine.runSeconds(5.1f);
        for (GameObject* e : enemies) EXPECT_FALSE(e->activeSelf()) << "back in the pool 5 s after death";
        // Stops a level that would go on sending waves without ever being won.
        ASSERT_LT(deaths, 50);
    }
    EXPECT_EQ(deaths, 6);
    EXPECT_EQ(profile->m_Type_LevelGame, GameLevel::Easy);
    EXPECT_EQ(profile->m_Dic_StarLevel["Level-Factory"], (std::vector<int>{1}));
    EXPECT_EQ(store.getString("Star_Cotain_Level-Factory"), "1");
    // The stored number is the next level to play. The profile has moved on to 2 as well, before
    // Next is clicked.
    EXPECT_EQ(store.getInt("Level-Factory"), 2);
    EXPECT_EQ(profile->m_Number_Levels, 2);
    // An Easy win pays once (5 + level) times 10, so level 1 gives 60; on the Hard the menu asked
    // for it would be 180.
    EXPECT_EQ(profile->m_Number_Money, 60);
    EXPECT_EQ(store.getInt("Money"), 60);
    GameObject* panel = child(dialogs().m_Dialog_Win.get(), 0);
    EXPECT_EQ(text(panel, "Kill_Number"), "6");
    EXPECT_EQ(text(panel, "Reward_Number"), "60");
    GameObject* stars = &dialogs().m_Dialog_Win->transform().findChild("Star")->gameObject();
    // The first child under each star slot is its lit image.
    EXPECT_FALSE(child(child(stars, 0), 0)->activeSelf());
    EXPECT_TRUE(child(child(stars, 1), 0)->activeSelf()) << "one star: the middle one";
    EXPECT_FALSE(child(child(stars, 2), 0)->activeSelf());
    Button* doubled = panel->transform().findDescendant("Button_Reward")->gameObject().getComponent<Button>();
    ASSERT_TRUE(doubled->interactable());

    // The doubled reward pays the reward a second time, once, when the ad has been watched.
    EXPECT_TRUE(doubled->click());
    engine.step(kDt);
    EXPECT_EQ(ads.latest(x2)->shows, 1);
    EXPECT_EQ(store.getInt("Money"), 60) << "nothing before the reward is earned";
    ads.watchToEnd(x2);
    engine.step(kDt);
    EXPECT_EQ(text(panel, "Reward_Number"), "120");
    EXPECT_EQ(store.getInt("Money"), 120);
    // The button is spent by the first reward, so the second click is refused and the money stays
    // at 60 + 60.
    EXPECT_FALSE(doubled->click());
    EXPECT_EQ(store.getInt("Money"), 120);
    // The count of 2 is the ad just watched and its replacement, which is not loaded because the
    // test has not finished its load.
    EXPECT_EQ(ads.adsOf(x2), 2) << "a fresh doubled-reward ad loads after the close";
    EXPECT_FALSE(profile->m_AdsController->m_rewardedAd_X2.IsLoaded());

    // Next resets the wave and kill counters and shows the banners again without loading a scene.
    dialogs().Click_Button_Next();
    EXPECT_FALSE(dialogs().m_Dialog_Win->activeSelf());
    EXPECT_EQ(firstTextInChildren(*dialogs().m_Dialog_Levels)->text, "Level 2");
    EXPECT_EQ(firstTextInChildren(*dialogs().m_Dialog_Wave)->text, "Wave 1");
    EXPECT_EQ(waves().m_Now_Number_Wave, 0);
    EXPECT_EQ(waves().m_Int_Total_AIs, 7);
    EXPECT_EQ(waves().m_Int_Kill_Number, 0);
    EXPECT_EQ(engine.activeSceneName(), "Level-Factory");
}

TEST_F(LevelTest, TheWinsDifficultyFollowsWhatTheLevelWasWonOnBefore) {
    // Entry i of stars is the difficulty level i + 1 was won on: 1 Easy, 2 Normal, 3 Hard. A win
    // counts one step above it, and at 3 the menu's choice is used. For {1, 1, 2} at level 3 that
    // is Hard, which pays 3 * (5 + 3) * 10 = 240 and turns the last entry into 3.
    struct Case { std::vector<int> stars; int level; GameLevel menu; GameLevel win; int multiplier; std::vector<int> after; };
    const Case cases[] = {
        {{}, 3, GameLevel::Hard, GameLevel::Easy, 1, {}},  // never won (a list shorter than 3 stays so)
        {{1, 1, 2}, 3, GameLevel::Easy, GameLevel::Hard, 3, {1, 1, 3}},
        {{1, 1, 1}, 3, GameLevel::Easy, GameLevel::Normal, 2, {1, 1, 2}},
        {{3}, 1, GameLevel::Normal, GameLevel::Normal, 2, {3}},  // won on Hard: the menu's choice stays
        {{1}, 2, GameLevel::Easy, GameLevel::Easy, 1, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        openLevel(c.level, c.menu);
        // Replaces the whole list after the level is open, so an earlier case's win does not carry
        // over.
        profile->m_Dic_StarLevel["Level-Factory"] = c.stars;
        // Money adds up over the cases, so each one is judged by its own gain.
        const int moneyBefore = profile->m_Number_Money;
        waves().m_Now_Number_Wave = waves().m_number_Max_Wave;  // the last wave is out
        waves().m_number_Now_AI_In_Wave = 1;                    // and its last enemy goes
        // With the counters set as above, this one call goes through the win at once, without a
        // step.
        level().Fun_Check_End_Wave();
        EXPECT_EQ(profile->m_Type_LevelGame, c.win);
        EXPECT_EQ(profile->m_Number_Money - moneyBefore, c.multiplier * (5 + c.level) * 10);
        // An empty list at level 3 (0 < 2) is not compared. One entry at level 2 (1 < 1 is false)
        // is, and must have grown to {1, 1}.
        if (c.win == GameLevel::Easy && c.stars.size() < static_cast<std::size_t>(c.level) - 1) continue;
        EXPECT_EQ(profile->m_Dic_StarLevel["Level-Factory"], c.after);
    }
}

TEST_F(LevelTest, DeathPaysForTheKillsAtOnceAndARevivePlaysOn) {
    openLevel(1, GameLevel::Easy);
    waitForWave();
    // Sets the kills by hand so that the pay is known: 10 a kill, 40 in all.
    waves().m_Int_Kill_Number = 4;
    Health& player = *level().m_targetPlayer->getComponent<Health>();
    engine.step(kDt);
    ASSERT_TRUE(player.alive);
    player.Takedamage(1000);
    engine.step(kDt);
    EXPECT_FALSE(player.alive);
    for (GameObject* e : activeEnemies()) {
        Health* h = e->getComponent<Health>();
        h->Takedamage(1000);
    }
    engine.step(kDt);
    for (GameObject* e : activeEnemies()) EXPECT_TRUE(e->getComponent<Health>()->animator()->getBool("Dead"));
    // The enemies killed above raised the count. Back at 4, the second death pays another 40 and
    // the total comes to 80.
    waves().m_Int_Kill_Number = 4;  // the kills the player is paid for
    GameObject* end = dialogs().m_Dialog_End.get();
    ASSERT_TRUE(end->activeSelf());
    // Child 0 of the end dialog is the revive offer and child 1 the result; one of them shows at a
    // time.
    GameObject* result = child(end, 1);
    EXPECT_EQ(text(child(result, 0), "Kill_Number"), "4");
    EXPECT_EQ(text(child(result, 0), "Reward_Number"), "40");
    EXPECT_EQ(store.getInt("Money"), 40) << "credited at once";
    // No ad network: no revive is on offer, so the result panel shows.
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(child(end, 0)->activeSelf());

    dialogs().Click_Button_Revive();
    engine.step(kDt);
    EXPECT_TRUE(player.alive);
    // Play goes on under a clear screen: the dialog's dimmed backdrop would swallow every press
    // meant for the level screen.
    EXPECT_FALSE(end->activeSelf());
    EXPECT_FLOAT_EQ(player.health, player.maxHealth());
    player.Takedamage(1000);
    engine.step(kDt);
    EXPECT_EQ(store.getInt("Money"), 80) << "a second death pays again for every kill so far";
}

TEST_F(LevelTest, AReviveOfferGivesWayToTheResultAfterItsCountdown) {
    openLevel(1, GameLevel::Easy);
    // The ad has to be loaded before the death, because that is when the dialog chooses between
    // the offer and the result.
    ads.finishLoad(profile->m_AdsController->m_Unit_Id_Revive);
    waitForWave();
    Health& player = *level().m_targetPlayer->getComponent<Health>();
    player.Takedamage(1000);
    engine.step(kDt);
    GameObject* end = dialogs().m_Dialog_End.get();
    EXPECT_TRUE(child(end, 0)->activeSelf());
    EXPECT_FALSE(child(end, 1)->activeSelf());
    // After 2 s the countdown reads 3, so it runs from 5. The next wait ends at 5.2 s, just past
    // its end.
    engine.runSeconds(2);
    EXPECT_EQ(text(child(end, 0), "Countdown_Number"), "3");
    engine.runSeconds(3.2f);
    EXPECT_FALSE(child(end, 0)->activeSelf());
    EXPECT_TRUE(child(end, 1)->activeSelf());
}

TEST_F(LevelTest, PauseStopsTimeAndLeavingRestoresIt) {
    openLevel(1, GameLevel::Easy);
    dialogs().Click_Button_Pause();
    EXPECT_TRUE(dialogs().m_Dialog_Setting->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // This is game time, which must not move over 30 frames at a time scale of 0.
    const float t = engine.time().time;
    engine.runFrames(30);
    EXPECT_EQ(engine.time().time, t);
    dialogs().Click_Button_Continue();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(dialogs().m_Dialog_Setting->activeSelf());

    dialogs().Click_Button_Pause();
    dialogs().Click_Button_LoadScene("Retry");
    // Retry loads the same map, so the scene's name cannot tell the new level from the old one. A
    // start time later than t can, as the old level started before the pause. Instance is tested
    // first because it may be null during the change.
    ASSERT_TRUE(runUntil([&] { return engine.activeSceneName() == "Level-Factory" && GameManager::Instance &&
                                       GameManager::Instance->m_Time_Start > t; }, 5));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    dialogs().Click_Button_Pause();
    dialogs().Click_Button_LoadScene("Start");
    ASSERT_TRUE(runUntil([&] { return engine.activeSceneName() == "Start"; }, 5));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The same profile object is still in place after two scene changes.
    EXPECT_EQ(GameSetting::Instance.get(), profile) << "the profile survives";
}

TEST_F(LevelTest, HealthBoxesAreSpentAndPickedUp) {
    // Set before the level opens, so that the button can be used from the start.
    profile->m_Number_HealthBox = 1;
    openLevel(1, GameLevel::Easy);
    UI_Input& screen = *level().m_UI_Input;
    ASSERT_TRUE(screen.m_HealthButton->interactable());
    waitForWave();
    Health& player = *level().m_targetPlayer->getComponent<Health>();
    player.health = 12;
    EXPECT_TRUE(screen.m_HealthButton->click());
    EXPECT_FLOAT_EQ(player.health, static_cast<float>(profile->m_Number_Health_Player));
    EXPECT_EQ(store.getInt("HealthBox"), 0);
    // The only box is gone, so the button goes dead until another is picked up.
    EXPECT_FALSE(screen.m_HealthButton->interactable());
    EXPECT_FALSE(screen.m_HealthButton->click()) << "an unusable button spends nothing";

    // A dropped box walked into by the player.
    GameObject* box = ObjectPolling::SharedInstance->GetPooledObject("HealthBox");
    ASSERT_NE(box, nullptr);
    // The box is moved before it is switched on, so it first appears on the player. Three frames
    // leave time for the contact to be noticed.
    box->transform().setPosition(level().m_targetPlayer->transform().position());
    box->setActive(true);
    engine.runFrames(3);
    EXPECT_FALSE(box->activeSelf()) << "picked up";
    EXPECT_EQ(store.getInt("HealthBox"), 1);
    EXPECT_TRUE(screen.m_HealthButton->interactable());
}

TEST_F(LevelTest, TheHealthBarSpansTheSoldiersFullHealth) {
    // One value above and one below the usual 100, so a bar with a fixed range would fail. After
    // 50 damage the bar stands at 170/220 and then at 10/60.
    for (int full : {220, 60}) {
        SCOPED_TRACE(full);
        profile->m_Number_Health_Player = full;
        openLevel(1, GameLevel::Easy);
        waitForWave();
        GameObject& player = *level().m_targetPlayer;
        Slider& bar = *player.getComponent<UIControl>()->Health;
        EXPECT_FLOAT_EQ(bar.maxValue(), static_cast<float>(full));
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(full));
        player.getComponent<Health>()->Takedamage(50);
        engine.step(kDt);
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(full - 50));
        EXPECT_NEAR(bar.normalizedValue(), (full - 50) / static_cast<float>(full), 1e-5f);
    }
}

TEST_F(LevelTest, AMapOpenedStraightFromTheCommandLineGivesTheSoldierInUseItsTableHealth) {
    const std::pair<const char*, int> cases[] = {{"Sol_4", 180}, {"Sol_5", 220}, {"Sol_1", 100}, {"Nobody", 100}};
    for (const auto& [soldier, health] : cases) {
        SCOPED_TRACE(soldier);
        profile->m_Name_Solider = soldier;
        // Resets the health for each case, so 180 or 220 can only come from the soldier's table
        // entry. "Nobody" has no entry of its own and ends at 100.
        profile->m_Number_Health_Player = 100;
        chooseLevelAsTheMenuWould(*profile, "Level-Factory", 2, GameLevel::Normal);
        EXPECT_EQ(profile->m_Number_Health_Player, health);
        // Loads the scene directly, since openLevel would write the choice into the profile again
        // and hide what chooseLevelAsTheMenuWould left there.
        ASSERT_TRUE(engine.loadScene(profile->m_Name_Level_Select));
        engine.runFrames(2, kDt);
        EXPECT_EQ(waves().m_Int_Total_AIs, 5 + 2) << "level 2";
        waitForWave();
        EXPECT_FLOAT_EQ(level().m_targetPlayer->getComponent<Health>()->health, static_cast<float>(health));
    }
}

TEST_F(LevelTest, OneEnemyInTenDropsAHealthBoxButNeverOneAttackingFromItsPlace) {
    openLevel(1, GameLevel::Easy);
    ObjectPolling& pool = *ObjectPolling::SharedInstance;
    // Counts the boxes that are out, skipping empty references in the pool.
    auto activeBoxes = [&] {
        int n = 0;
        for (auto& ref : pool.pooledObjects)
            if (ref && ref->compareTag("HealthBox") && ref->activeSelf()) ++n;
        return n;
    };
    int drops = 0, attackOnPosDrops = 0;
    for (int round = 0; round < 200; ++round) {
        GameObject* enemy = pool.GetPooledObject("AI");
        ASSERT_NE(enemy, nullptr);
        // Odd rounds attack from their place, so the 200 rounds give 100 enemies of each kind.
        const bool onPos = round % 2 == 1;
        enemy->getComponent<ZarnAI_Brain>()->m_isAttackOnPos = onPos;
        enemy->getComponent<Health>()->health = 50;  // as the wave manager gives it
        enemy->setActive(true);
        engine.step(kDt);
        // Taken just before the death, so the difference afterwards is this enemy's drop alone.
        const int before = activeBoxes();
        enemy->getComponent<Health>()->Takedamage(1000);
        engine.step(kDt);
        const int dropped = activeBoxes() - before;
        (onPos ? attackOnPosDrops : drops) += dropped;
        // A return left pending would fire in a later round and could switch off an enemy that is
        // in use again.
        enemy->getComponent<Health>()->cancelInvokes();  // out of play without waiting for its return
        enemy->setActive(false);
        // Switches the boxes off after each round, so they can be handed out again.
        for (auto& ref : pool.pooledObjects)
            if (ref && ref->compareTag("HealthBox")) ref->setActive(false);
    }
    EXPECT_EQ(attackOnPosDrops, 0);
    // One in ten of 100 is 10 on average with a standard deviation of 3, so 3 to 20 leaves wide
    // room for chance.
    EXPECT_GE(drops, 3);
    EXPECT_LE(drops, 20) << "about one in ten of 100";
}
