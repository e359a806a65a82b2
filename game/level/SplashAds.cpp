/*
 * Uses the ad controller's count as a flag for the whole run: at zero the splash stays up until
 * the delayed Call_Disable raises the count and hides it. Any other count, or no controller at
 * all, hides it on the first frame.
 */
#include "game/level/SplashAds.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/profile/GameSetting.h"

namespace sl {
namespace {

AdsController* runAds() {
    GameSetting* profile = GameSetting::Instance.get();
    return profile ? profile->m_AdsController.get() : nullptr;
}

}  // namespace

void SplashAds::onFirstFrame() {
    AdsController* ads = runAds();
    if (!ads || ads->count != 0) {
        gameObject().setActive(false);
        return;
    }
    bindCall("Call_Disable", [this] { Call_Disable(); });
    invoke("Call_Disable", kShowSeconds);
}

void SplashAds::Call_Disable() {
    if (AdsController* ads = runAds()) ads->count += 1;
    gameObject().setActive(false);
}

}  // namespace sl
