/*
 * Runs a level as a chain of callbacks around the wave manager. The first frame picks the soldier,
 * prepares the waves and shows the level banner; once the wave banner has played, ActiveWave
 * releases a wave. Fun_Check_End_Wave counts enemies off and, when a wave is empty, announces the
 * next one or opens the win dialog, whose Next button leads to Fuc_End_Level. The profile supplies
 * the level number, the soldier and the full health, and without it the level does not start.
 */
#include "game/level/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "game/camera/CameraRig.h"
#include "game/combat/Health.h"
#include "game/combat/Restocker.h"
#include "game/combat/WeaponControl.h"
#include "game/level/AIMng.h"
#include "game/level/DialogCanvas.h"
#include "game/level/LevelScreen.h"
#include "game/level/UI_Input.h"
#include "game/profile/GameCatalog.h"
#include "game/profile/GameSetting.h"
#include "game/ads/AdsController.h"
#include "engine/render/Material.h"

namespace sl {

void GameManager::onCreate() {
    if (GameManager* live = Instance.get(); live && live != this) {
        // The component that registered first stays in charge. The flag keeps onFirstFrame from
        // starting a second level should it still run on this one.
        duplicate_ = true;
        engine().destroy(*this);  // only the component
        return;
    }
    Instance = this;
}

void GameManager::onDestroy() {
    // A duplicate is destroyed too, and it must leave the reference to the live controller alone.
    if (Instance.get() == this) Instance.reset();
}

void GameManager::onFirstFrame() {
    if (duplicate_) return;
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) {
        Log::warn("level: no profile, so the level does not start");
        return;
    }
    // A soldier of the catalogue without a look of its own on the shared model has its own model.
    const CatalogSolider* soldier = GameCatalog::of(engine()).findSolider(profile->m_Name_Solider);
    // A soldier the catalogue does not know also ends up on the shared model, which keeps its
    // present look when the profile has none to give.
    if (soldier && soldier->material.empty()) {
        m_targetPlayer = m_Character_Sol_1;
    } else {
        m_targetPlayer = m_Character_Sol_2;
        if (std::shared_ptr<const Material> look = profile->Solider_Look(profile->m_Name_Solider); look && m_Character_Sol_2)
            LevelScreen::setSoldierLook(*m_Character_Sol_2, look);
    }
    // The player must be chosen by now: the camera follows it, and Init moves it and fills its
    // health.
    if (CameraRig* rig = m_CameraRig.get()) rig->target = m_targetPlayer;
    Init();
    // Prepared before the banner is shown, because the banner chain ends in ActiveWave, which
    // needs the wave plan.
    if (AIMng* waves = m_AIMng.get()) waves->Init_SetUp_Level(profile->m_Number_Levels);
    m_Time_Start = engine().time().time;
    showLevelBanner();
}

void GameManager::Init() {
    GameSetting* profile = GameSetting::Instance.get();
    if (profile) LevelScreen::setGlobalVolume(engine(), profile->m_Soud_IsOn ? 1.0f : 0.0f);
    // Off while the player owns no health box; picking one up turns it on again through
    // Listen_To_Health_Box.
    if (UI_Input* screen = m_UI_Input.get())
        screen->Set_Health_Button_Usable(profile && profile->m_Number_HealthBox > 0);
    moveToStartPoint();
    setPlayerFullHealth();
}

void GameManager::moveToStartPoint() {
    GameObject* points = m_targetStartPos.get();
    GameObject* player = m_targetPlayer.get();
    if (!points || !player) return;
    const int count = points->transform().childCount();
    if (count == 0) {
        Log::error("level: the start points object has no start point; the player stays where it is");
        return;
    }
    // A new random start point is drawn for each level. The empty case has to return above, as
    // there would be no child to pick.
    Transform* point = points->transform().child(engine().random().range(0, count));
    player->transform().setPosition(point->position());
}

void GameManager::setPlayerFullHealth() {
    GameSetting* profile = GameSetting::Instance.get();
    GameObject* player = m_targetPlayer.get();
    if (!profile || !player) return;
    if (Health* health = player->getComponent<Health>()) health->health = static_cast<float>(profile->m_Number_Health_Player);
}

void GameManager::showLevelBanner() {
    GameSetting* profile = GameSetting::Instance.get();
    if (DialogCanvas* dialogs = m_Dialog_Canvas.get(); dialogs && profile)
        dialogs->Show_Level_Banner("Level " + std::to_string(profile->m_Number_Levels));
}

void GameManager::ActiveWave() {
    if (GameObject* player = m_targetPlayer.get()) player->setActive(true);
    AIMng* waves = m_AIMng.get();
    if (!waves) return;
    // The wave manager is given a zero-based index, and the counter is raised afterwards, so
    // during play it equals the number of waves released. With three waves the calls pass 0, 1 and
    // 2, and the counter ends at 3.
    waves->ActiveWave(waves->m_Now_Number_Wave);
    waves->m_Now_Number_Wave += 1;
    if (GameObject* radar = m_2D_Radar.get(); radar && !radar->activeSelf()) radar->setActive(true);
    // A wave that brought no enemy (none planned, or none the pool could give) would never be
    // counted off: count it off at once so the level moves on.
    if (waves->m_number_Now_AI_In_Wave <= 0) {
        waves->m_number_Now_AI_In_Wave = 1;
        Fun_Check_End_Wave();
    }
}

void GameManager::Fun_Check_End_Wave() {
    AIMng* waves = m_AIMng.get();
    GameSetting* profile = GameSetting::Instance.get();
    if (!waves || !profile) return;
    if (!waves->Count_Off_Enemy()) return;
    // The counter already includes the wave just beaten: after the first of three, 1 < 3 announces
    // "Wave 2", and after the third, 3 < 3 fails and the level is won.
    if (waves->m_Now_Number_Wave < waves->m_number_Max_Wave) {
        if (DialogCanvas* dialogs = m_Dialog_Canvas.get())
            dialogs->Show_Wave_Banner("Wave " + std::to_string(waves->m_Now_Number_Wave + 1));
        return;
    }
    // The level is won: its difficulty follows what the level was won on before.
    const int n = profile->m_Number_Levels;
    const std::vector<int>& stars = profile->m_Dic_StarLevel[profile->m_Name_Level_Select];
    // Level n keeps its stars at index n - 1. With 4 entries, winning level 5 counts as Easy;
    // level 3 with one star becomes Normal and with two stars Hard. Any other star count leaves
    // the difficulty as it was. The n >= 1 tests keep the index from going below zero.
    if (static_cast<int>(stars.size()) < n) {
        profile->m_Type_LevelGame = GameLevel::Easy;
    } else if (n >= 1 && stars[static_cast<std::size_t>(n - 1)] == 1) {
        profile->m_Type_LevelGame = GameLevel::Normal;
    } else if (n >= 1 && stars[static_cast<std::size_t>(n - 1)] == 2) {
        profile->m_Type_LevelGame = GameLevel::Hard;
    }
    // Worked out after the difficulty is settled, since it depends on it: 20 enemies at 10 coins
    // each on Normal pay 2 * 20 * 10 = 400.
    const int multiplier = profile->m_Type_LevelGame == GameLevel::Normal ? 2
                           : profile->m_Type_LevelGame == GameLevel::Hard ? 3
                                                                          : 1;
    const int reward = waves->Win_Reward(multiplier);
    AdsController* ads = profile->m_AdsController.get();
    // The doubling button is enabled only when its ad is already loaded.
    const bool offer = ads && ads->m_rewardedAd_X2.IsLoaded();
    if (DialogCanvas* dialogs = m_Dialog_Canvas.get()) dialogs->Setup_Dialog_Win(offer, waves->m_Int_Total_AIs, reward);
}

// Kills are paid at the flat rate with no difficulty multiplier, so 7 kills at 10 coins give 70.
// Without a wave manager the dialog still opens, with zeros.
void GameManager::Func_Player_Died() {
    AIMng* waves = m_AIMng.get();
    const int kills = waves ? waves->m_Int_Kill_Number : 0;
    const int reward = waves ? waves->Kill_Reward() : 0;
    GameSetting* profile = GameSetting::Instance.get();
    AdsController* ads = profile ? profile->m_AdsController.get() : nullptr;
    const bool revive = ads && ads->m_rewardedAd_Revive.IsLoaded();
    if (DialogCanvas* dialogs = m_Dialog_Canvas.get()) dialogs->Setup_Dialog_End(revive, kills, reward);
}

void GameManager::Listen_To_Player(Health& player) {
    // Without a level controller (the tutorial) there is no dialog to open.
    player.onDied = [](Health&) {
        // The level is looked up at the moment of death and not captured, so the callback cannot
        // hold on to a controller that is gone.
        if (GameManager* level = Instance.get()) level->Func_Player_Died();
    };
}

void GameManager::Listen_To_Health_Box(Restocker& box) {
    box.m_On_Picked = [] {
        if (GameManager* level = Instance.get())
            if (UI_Input* screen = level->m_UI_Input.get()) screen->Set_Health_Button_Usable(true);
    };
}

// Continues in the same scene with the level number the profile holds now, so what a fresh start
// would set has to be reset here: health, start time, waves, ammunition and position. The soldier
// and the camera target stay as they are.
void GameManager::Fuc_End_Level() {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    setPlayerFullHealth();
    m_Time_Start = engine().time().time;
    AIMng* waves = m_AIMng.get();
    if (waves) waves->Init_SetUp_Level(profile->m_Number_Levels);
    showLevelBanner();
    // The level banner shows the wave banner directly, without Show_Wave_Banner, so the label
    // would otherwise still name a wave of the level before. It is read after the waves are set up
    // again.
    if (DialogCanvas* dialogs = m_Dialog_Canvas.get(); dialogs && waves)
        dialogs->Set_Wave_Banner_Text("Wave " + std::to_string(waves->m_Now_Number_Wave + 1));
    if (GameObject* player = m_targetPlayer.get())
        if (WeaponControl* guns = player->getComponent<WeaponControl>()) guns->Func_Reset_Ammor();
    moveToStartPoint();
}

void GameManager::describeState(StateOut& out) const {
    const GameSetting* profile = GameSetting::Instance.get();
    if (profile) {
        out.add("level", profile->m_Number_Levels);
        const GameLevel d = profile->m_Type_LevelGame;
        out.add("difficulty", d == GameLevel::Easy ? "Easy" : d == GameLevel::Normal ? "Normal" : "Hard");
    }
    const GameObject* player = m_targetPlayer.get();
    out.add("player", player ? std::string_view(player->name()) : std::string_view());
}

}  // namespace sl
