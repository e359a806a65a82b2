#pragma once
// The aim look speed slider (the menu's settings and the pause dialog): shows the profile's value
// each time it appears and stores what the player sets (slider 0 .. 1, stored minus 0.5, as the
// look speed slider does).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class Slider;

class AimSensitivitySlider : public Component {
public:
    // Puts the component on the slider's object and binds the slider to the profile at once (a
    // dialog built hidden is bound before it is first shown).
    static AimSensitivitySlider& bind(Slider& slider);

    void onEnable() override;

private:
    Ref<Slider> slider_;
};

}  // namespace sl
