/*
 * Links a slider to the profile's aim speed in both directions, shifting by 0.5 each way: slider
 * 0.7 is stored as 0.2 and shown as 0.7 again.
 */
#include "game/camera/AimSensitivitySlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/profile/GameSetting.h"

namespace sl {

namespace {
constexpr float kSliderOffset = 0.5f;
}

AimSensitivitySlider& AimSensitivitySlider::bind(Slider& slider) {
    AimSensitivitySlider& self = slider.gameObject().addComponent<AimSensitivitySlider>();
    self.slider_ = &slider;
    slider.onValueChanged.add([](float value) {
        if (GameSetting* profile = GameSetting::Instance.get()) profile->Func_Set_Sensitive_Aim(value - kSliderOffset);
    });
    return self;
}

void AimSensitivitySlider::onEnable() {
    Slider* slider = slider_.get();
    const GameSetting* profile = GameSetting::Instance.get();
    // Set without notifying, since the listener added in bind() would write the value straight
    // back to the profile.
    if (slider && profile && profile->loaded()) slider->setValueWithoutNotify(profile->m_Float_Sensitive_Aim + kSliderOffset);
}

}  // namespace sl
