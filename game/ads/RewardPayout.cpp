/*
 * Looks up the live profile at call time and passes its answer on, so callers learn whether the
 * coins were paid.
 */
#include "game/ads/RewardPayout.h"

#include "engine/core/Log.h"
#include "game/profile/GameSetting.h"

namespace sl {

bool RewardPayout::Pay_Money(int coins) {
    GameSetting* profile = GameSetting::Instance.get();
    if (!profile) {
        Log::warn("reward of {} coins: there is no profile to pay it into", coins);
        return false;
    }
    return profile->Func_Earn_Coins(coins);
}

}  // namespace sl
