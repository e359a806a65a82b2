// The gift, the rate button, the sound toggle and the look-sensitivity slider.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdsController.h"
#include "engine/platform/NullUrlOpener.h"
#include "game/ads/RewardPayout.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

namespace sl {

void StartCanvas::Click_Button_Gift() {
    GameSetting* p = profile();
    if (!p) return;
    Ref<StartCanvas> self = this;
    // Saved before the screen shows it: a game killed in between keeps the gift.
    auto payGift = [self] {
        if (!RewardPayout::Pay_Money(kGift_Money)) return;
        if (StartCanvas* screen = self.get()) screen->showMoney();
    };
    if (AdsController* ads = p->m_AdsController.get()) {
        ads->ShowReward_Gift(payGift);
    } else {
        Log::warn("menu '{}': the profile has no ad controller; the gift is paid at once", gameObject().name());
        payGift();
    }
}

void StartCanvas::Click_Button_Rate() {
    if (m_Url_Store.empty()) {
        Log::warn("menu '{}': no store link is set; the rate button does nothing", gameObject().name());
        return;
    }
    if (UrlOpener* opener = engine().service<UrlOpener>()) {
        opener->openUrl(m_Url_Store);
        return;
    }
    NullUrlOpener none;
    none.openUrl(m_Url_Store);
}

void StartCanvas::Event_Sound_Change() {
    GameSetting* p = profile();
    Toggle* toggle = m_Toggle_Music.get();
    if (!p || !toggle) return;
    p->m_Soud_IsOn = toggle->isOn();
    setSoundVolume(p->m_Soud_IsOn);
}

void StartCanvas::Event_Slider_Change() {
    GameSetting* p = profile();
    Slider* slider = m_Slider_Sensitive.get();
    if (!p || !slider) return;
    p->Func_Set_Sensitive(slider->value() - kSlider_Offset);
}

void StartCanvas::setSoundVolume(bool on) {
    // The game's sound switch is the device's master volume: every sound of every scene follows it.
    if (AudioDevice* device = engine().service<AudioDevice>())
        device->setMasterVolume(on ? 1.0f : 0.0f);
    else
        Log::debug("menu '{}': no audio device; sound {} changes nothing audible", gameObject().name(), on ? "on" : "off");
}

}  // namespace sl
