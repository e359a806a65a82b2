#pragma once
// The player's look speed settings, turned into the camera rig's gains. Both are kept by the
// profile as a slider's value minus 0.5 (-0.5 .. 0.5, 0 the default): m_Float_Sensitive (the
// menu's and the pause dialog's slider) for looking around and m_Float_Sensitive_Aim for looking
// while aiming. A stored s gives a gain of 16^s, so the slider's ends are a quarter and four times
// the tuned speed.
//
// The gain also evens out the screen: a drag is measured against a 720-pixel-high screen, so the
// same thumb movement turns the camera as far on a 1080-pixel phone as on a 720-pixel one.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {

class CameraRig;
class InputSystem;

class LookSensitivity : public Component {
public:
    static constexpr float kReferenceScreenHeight = 720;

    Ref<CameraRig> m_CameraRig;  // the rig on the same object when left empty (it calls applyGains)

    // 16^stored, the stored value clamped to -0.5 .. 0.5 (a damaged value cannot make looking
    // impossible or wild).
    static float gainFor(float stored);

    // Sets the rig's gains from the settings as they are now; the rig calls it before it turns, so
    // a slider moved this frame counts this frame.
    void applyGains();

    void onFirstFrame() override;

private:
    InputSystem* input_ = nullptr;
};

}  // namespace sl
