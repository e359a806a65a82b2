#include "game/ads/RewardPayout.h"

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/platform/PreferenceStore.h"
#include "game/profile/GameConfig.h"
#include "game/profile/GameSetting.h"

namespace sl {

bool RewardPayout::Pay_Money(int coins) {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) {
        Log::warn("reward of {} coins: there is no profile to pay it into", coins);
        return false;
    }
    profile->m_Number_Money = mathf::addSaturated(profile->m_Number_Money, coins);  // never wraps round
    GameConfig::Store().setInt(GameConfig::m_PrefKeys_Money, profile->m_Number_Money);
    return true;
}

}  // namespace sl
