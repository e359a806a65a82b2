/*
 * Turns level results and button presses into dialog states, profile writes and scene changes.
 * GameManager opens the end or win dialog with its numbers, and opening either one also hands over
 * the reward, so the buttons afterwards only revive, double or move on. Steps that an ad may
 * precede are passed as continuations through throughAds, so they can run well after the press.
 * The revive countdown lives in reviveLeft_, where zero means that no offer is running. Panels are
 * found by child index or by name, so the scene's hierarchy has to match.
 */
#include "game/level/DialogCanvas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFind.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardPayout.h"
#include "game/combat/Health.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScreen.h"
#include "game/level/SceneLoadingMng.h"
#include "game/profile/GameSetting.h"

#include <cmath>

namespace sl {
namespace {

// A null root and a name that is not found both give null, so callers can pass a dialog that may
// be missing.
GameObject* descendant(GameObject* root, std::string_view name) {
    Transform* t = root ? root->transform().findDescendant(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void setText(GameObject* root, std::string_view child, const std::string& value) {
    if (!root) return;
    if (Text* t = textOfDescendant(*root, child)) t->text = value;
}

AdsController* ads() {
    GameSetting* profile = GameSetting::Instance.get();
    return profile ? profile->m_AdsController.get() : nullptr;
}

// Runs the continuation through the ad controller, or at once when there is none.
void throughAds(void (AdsController::*show)(const AdsController::Action&), const AdsController::Action& action) {
    if (AdsController* a = ads()) (a->*show)(action);
    else action();
}

}  // namespace

void DialogCanvas::onFirstFrame() {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    // Set without notifying, so that filling the controls from the profile does not run their
    // change handlers. The slider shows the sensitivity shifted by 0.5: a stored -0.2 appears as
    // 0.3.
    if (Slider* s = m_Slider_Sensitive.get()) s->setValueWithoutNotify(profile->m_Float_Sensitive + 0.5f);
    if (Toggle* t = m_Toggle_Sound.get()) t->setIsOnWithoutNotify(profile->m_Soud_IsOn);
}

void DialogCanvas::onUpdate() {
    if (reviveLeft_ <= 0) return;
    reviveLeft_ -= engine().time().deltaTime;
    GameObject* end = m_Dialog_End.get();
    GameObject* revivePanel = end ? childObject(*end, 0) : nullptr;
    if (revivePanel && !revivePanel->activeSelf()) {
        reviveLeft_ = 0;  // revived: the offer is over
        return;
    }
    // The text changes once a second, not every frame.
    const int shown = static_cast<int>(std::ceil(std::max(0.0f, reviveLeft_)));
    // Rounding up makes 4.2 seconds left read 5, and 0 appears only when the time is up. Each
    // offer starts reviveShown_ at -1, which no countdown value equals, so its first number is
    // always written.
    if (revivePanel && shown != reviveShown_) {
        reviveShown_ = shown;
        setText(revivePanel, "Countdown_Number", std::to_string(shown));
    }
    if (reviveLeft_ <= 0) showResultPanel();
}

void DialogCanvas::creditReward(int coins) { RewardPayout::Pay_Money(coins); }

// Child 0 of the dialog is the revive panel and child 1 the result, and just one of them is shown.
// The result texts are filled even when the revive offer comes first, because showResultPanel
// later only swaps the panels and has no numbers of its own.
void DialogCanvas::Setup_Dialog_End(bool hasRevive, int numberAI, int numberReward) {
    GameObject* end = m_Dialog_End.get();
    if (end) {
        end->setActive(true);
        if (Animator* a = end->getComponent<Animator>()) a->setEnabled(hasRevive);
        if (GameObject* revive = childObject(*end, 0)) revive->setActive(hasRevive);
        GameObject* result = childObject(*end, 1);
        if (result) {
            result->setActive(!hasRevive);
            GameObject* texts = childObject(*result, 0);
            setText(texts, "Kill_Number", std::to_string(numberAI));
            setText(texts, "Reward_Number", std::to_string(numberReward));
        }
    }
    reviveLeft_ = hasRevive ? m_Revive_Offer_Seconds : 0;
    reviveShown_ = -1;
    creditReward(numberReward);
}

// Reached both when the countdown runs out and when the player skips. Clearing the countdown keeps
// onUpdate from swapping the panels again after a skip.
void DialogCanvas::showResultPanel() {
    reviveLeft_ = 0;
    GameObject* end = m_Dialog_End.get();
    if (!end) return;
    if (GameObject* revive = childObject(*end, 0)) revive->setActive(false);
    if (GameObject* result = childObject(*end, 1)) result->setActive(true);
}

void DialogCanvas::Click_Button_Skip_Revive() { showResultPanel(); }

// The difficulty in the profile must be settled before this call, since the stars are lit from it.
// Without a profile nothing is shown or saved.
void DialogCanvas::Setup_Dialog_Win(bool hasReward, int numberAI, int numberReward) {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) return;
    GameObject* win = m_Dialog_Win.get();
    GameObject* starRow = descendant(win, "Star");
    // Each slot of the row holds its star as child 0. Easy lights the middle star alone, Normal
    // the first two and Hard all three, so the number lit rises with the difficulty.
    auto light = [&](bool a, bool b, bool c) {
        if (!starRow) return;
        const bool lit[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
            if (GameObject* slot = childObject(*starRow, i))
                if (GameObject* star = childObject(*slot, 0)) star->setActive(lit[i]);
    };
    switch (profile->m_Type_LevelGame) {
        case GameLevel::Easy: light(false, true, false); break;
        case GameLevel::Normal: light(true, true, false); break;
        case GameLevel::Hard: light(true, true, true); break;
    }
    // The stars, the progress and the reward, saved together.
    profile->Func_Win_Level(numberReward);

    if (win) {
        win->setActive(true);
        GameObject* panel = childObject(*win, 0);
        if (panel) {
            if (GameObject* button = descendant(panel, "Button_Reward"))
                if (Button* b = button->getComponent<Button>()) b->setInteractable(hasReward);
            setText(panel, "Kill_Number", std::to_string(numberAI));
            setText(panel, "Reward_Number", std::to_string(numberReward));
            // Arms the single doubling this win allows. Click_Button_Reward pays from this number
            // and never reads it back from the label.
            m_Number_Reward = numberReward;
            rewardToDouble_ = true;
            GameManager* level = GameManager::Instance.get();
            // Counted from the moment GameManager stamped as the level's start, or from zero
            // without a level: a start at 12.0 and a win at 95.6 show as 84s.
            const float elapsed = engine().time().time - (level ? level->m_Time_Start : 0.0f);
            setText(panel, "Time_Number", std::to_string(mathf::roundToInt(elapsed)) + "s");
        }
    }
}

void DialogCanvas::Click_Button_Revive() {
    // Stopped before the ad, so that the offer cannot run out and bring up the result panel while
    // the ad is on.
    reviveLeft_ = 0;
    throughAds(&AdsController::ShowReward_Revive, [this] {
        if (GameObject* end = m_Dialog_End.get()) {
            if (GameObject* revive = childObject(*end, 0)) revive->setActive(false);
            // The dialog's backdrop goes too: left up, it would dim the level and swallow every
            // press meant for the level screen (pause, health box, the touch controls).
            end->setActive(false);
        }
        GameManager* level = GameManager::Instance.get();
        if (GameObject* player = level ? level->m_targetPlayer.get() : nullptr)
            if (Health* health = player->getComponent<Health>()) health->Respawn();
    });
}

void DialogCanvas::Click_Button_Reward() {
    GameObject* win = m_Dialog_Win.get();
    GameObject* panel = win ? childObject(*win, 0) : nullptr;
    Text* rewardText = panel ? textOfDescendant(*panel, "Reward_Number") : nullptr;
    const int reward = m_Number_Reward;
    if (!rewardText || !rewardToDouble_) {
        Log::error("win dialog: there is no reward to double (already doubled, or no win shown); nothing is paid");
        return;
    }
    // Disarmed before the ad starts, not when it pays, so a second press in the meantime is turned
    // away by the check above.
    rewardToDouble_ = false;
    if (GameObject* b = descendant(panel, "Button_Reward"))
        if (Button* button = b->getComponent<Button>()) button->setInteractable(false);
    // The continuation may run after the label is gone, so it holds a reference it can test
    // instead of a raw pointer. The reward is captured by value for the same delay.
    Ref<Text> text(rewardText);
    throughAds(&AdsController::ShowReward_X2, [this, text, reward] {
        // Saved before the dialog shows it: a game killed in between keeps the second payment.
        creditReward(reward);
        // The win itself has already paid once, so one more reward is credited while the label
        // shows the sum: 150 at the win and 150 now read 300.
        if (Text* t = text.get()) t->text = std::to_string(2 * reward);
    });
}

void DialogCanvas::Click_Button_Next() {
    // The next level starts in this same scene, so no scene load clears the dialog away and it has
    // to be hidden by hand.
    throughAds(&AdsController::ShowInter, [this] {
        if (GameManager* level = GameManager::Instance.get()) level->Fuc_End_Level();
        if (GameObject* win = m_Dialog_Win.get()) win->setActive(false);
    });
}

void DialogCanvas::Click_Button_Pause() {
    if (GameObject* pause = m_Dialog_Setting.get()) pause->setActive(true);
    engine().time().timeScale = 0;
}

void DialogCanvas::Click_Button_Continue() {
    if (GameObject* pause = m_Dialog_Setting.get()) pause->setActive(false);
    // Time stays stopped until the continuation runs, so the level does not resume behind the ad.
    throughAds(&AdsController::ShowInter, [this] { engine().time().timeScale = 1; });
}

void DialogCanvas::Click_Button_LoadScene(const std::string& nameScene) {
    GameManager* level = GameManager::Instance.get();
    if (GameObject* radar = level ? level->m_2D_Radar.get() : nullptr) radar->setActive(false);
    GameObject* loading = m_Loading_Canvas.get();
    if (loading) loading->setActive(true);
    Ref<GameObject> loadingRef(loading);
    // "Start" is the only name taken literally; any other value reloads the scene that is active
    // now. The continuation captures this string by value, because the parameter is a reference
    // that may be gone by then.
    std::string target = nameScene == "Start" ? std::string("Start") : engine().activeSceneName();
    throughAds(&AdsController::ShowInter, [this, loadingRef, target] {
        SceneLoadingMng* loader = loadingRef ? loadingRef->getComponent<SceneLoadingMng>() : nullptr;
        if (loader) {
            loader->Func_Change_Scene(target);
        } else {
            // No loading screen in this scene: change at once, with time running again.
            engine().time().timeScale = 1;
            engine().loadScene(target);
        }
    });
}

void DialogCanvas::Func_Sensitive_Slider_Control() {
    GameSetting* profile = GameSetting::Instance.get();
    Slider* s = m_Slider_Sensitive.get();
    if (!profile || !s) return;
    // Reverses the 0.5 shift of onFirstFrame, so a slider at 0.8 stores 0.3. The two offsets must
    // change together.
    profile->Func_Set_Sensitive(s->value() - 0.5f);
}

void DialogCanvas::Func_Sound_Toggle_Control() {
    GameSetting* profile = GameSetting::Instance.get();
    Toggle* t = m_Toggle_Sound.get();
    if (!profile || !t) return;
    profile->m_Soud_IsOn = t->isOn();
    // GameManager::Init applies the same 1-or-0 rule when a level starts, so both places have to
    // agree.
    LevelScreen::setGlobalVolume(engine(), profile->m_Soud_IsOn ? 1.0f : 0.0f);
}

void DialogCanvas::Show_Level_Banner(const std::string& text) {
    GameObject* banner = m_Dialog_Levels.get();
    if (!banner) return;
    if (Text* t = firstTextInChildren(*banner)) t->text = text;
    banner->setActive(false);  // restart its animation
    banner->setActive(true);
}

void DialogCanvas::Show_Wave_Banner(const std::string& text) {
    GameObject* banner = m_Dialog_Wave.get();
    if (!banner) return;
    Set_Wave_Banner_Text(text);
    // Switched off first because only a fresh enable restarts the animation, and the end of that
    // animation is what releases the wave.
    banner->setActive(false);
    banner->setActive(true);
}

// Changes the label without showing the banner. Fuc_End_Level uses it to prepare the text for when
// the level banner hands over.
void DialogCanvas::Set_Wave_Banner_Text(const std::string& text) {
    if (GameObject* banner = m_Dialog_Wave.get())
        if (Text* t = firstTextInChildren(*banner)) t->text = text;
}

void DialogCanvas::describeState(StateOut& out) const {
    out.add("m_Number_Reward", m_Number_Reward);
    out.add("rewardToDouble", rewardToDouble_);
    out.add("reviveSecondsLeft", reviveLeft_);
}

}  // namespace sl
