#pragma once
// The level's dialogs and banners: the win dialog (stars, kills, reward, time, doubled reward, next
// level), the end dialog at the player's death (revive offer or result), the pause dialog
// (sensitivity slider, sound toggle) and the level and wave banners. It writes a level's results
// into the profile (stars, progress, coins) and starts the scene changes that leave a level.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace sl {

class GameObject;
class Slider;
class Toggle;

class DialogCanvas : public Component {
public:
    Ref<GameObject> m_Dialog_End;
    Ref<GameObject> m_Dialog_Win;
    Ref<GameObject> m_Dialog_Wave;
    Ref<GameObject> m_Dialog_Setting;
    Ref<GameObject> m_Dialog_Levels;
    Ref<Slider> m_Slider_Sensitive;
    Ref<Toggle> m_Toggle_Sound;
    Ref<GameObject> m_Loading_Canvas;
    // How long the end dialog offers a revive before the result panel takes its place (seconds of
    // game time); the player can also skip the offer.
    float m_Revive_Offer_Seconds = 5.0f;
    // The reward the win dialog shows, written with its label; the doubled-reward ad pays it once
    // more, once per win.
    int m_Number_Reward = 0;

    void Setup_Dialog_End(bool hasRevive, int numberAI, int numberReward);
    void Setup_Dialog_Win(bool hasReward, int numberAI, int numberReward);
    void Click_Button_Revive();
    void Click_Button_Reward();
    void Click_Button_Next();
    void Click_Button_Pause();
    void Click_Button_Continue();
    void Click_Button_LoadScene(const std::string& nameScene);
    void Func_Sensitive_Slider_Control();
    void Func_Sound_Toggle_Control();
    // The revive offer not taken: the result panel takes its place.
    void Click_Button_Skip_Revive();

    // Banners, as the level controller shows them.
    void Show_Level_Banner(const std::string& text);
    void Show_Wave_Banner(const std::string& text);
    void Set_Wave_Banner_Text(const std::string& text);

    // Seconds left on the revive offer's countdown (0 when none runs).
    float reviveSecondsLeft() const { return reviveLeft_; }

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    void showResultPanel();
    void creditReward(int coins);

    bool rewardToDouble_ = false;
    float reviveLeft_ = 0;
    int reviveShown_ = -1;
};

}  // namespace sl
