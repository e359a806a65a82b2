/*
 * Turns the two stored sensitivity settings into the rig's look gains. onFirstFrame registers this
 * object with the rig; applyGains then recomputes both gains from the current profile and screen
 * height.
 */
#include "game/camera/LookSensitivity.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/camera/CameraRig.h"
#include "game/profile/GameSetting.h"

#include <cmath>

namespace sl {

float LookSensitivity::gainFor(float stored) {
    if (!std::isfinite(stored)) stored = 0;
    // Equal steps of the setting multiply the gain equally: -0.5 gives 0.25, 0 gives 1 and 0.5
    // gives 4.
    return std::pow(16.0f, mathf::clamp(stored, -0.5f, 0.5f));
}

void LookSensitivity::onFirstFrame() {
    if (!m_CameraRig) m_CameraRig = getComponent<CameraRig>();
    if (CameraRig* rig = m_CameraRig.get()) rig->m_lookSensitivity = this;
    input_ = engine().system<InputSystem>();
}

void LookSensitivity::applyGains() {
    CameraRig* rig = m_CameraRig.get();
    if (!rig) return;
    // Drags are in pixels, so a screen twice as high halves the gain and the same share of its
    // height turns the camera equally.
    const float screen = input_ && input_->screenHeight() > 0
                             ? kReferenceScreenHeight / static_cast<float>(input_->screenHeight())
                             : 1.0f;
    const GameSetting* profile = GameSetting::Instance.get();
    rig->m_lookGain = gainFor(profile ? profile->m_Float_Sensitive : 0.0f) * screen;
    rig->m_aimLookGain = gainFor(profile ? profile->m_Float_Sensitive_Aim : 0.0f) * screen;
}

}  // namespace sl
