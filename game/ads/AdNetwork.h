#pragma once
// The advertising network the game shows rewarded videos through. The application registers one
// as an engine service; without one the game runs with NullAdNetwork (no ad ever loads, so every
// reward is granted at once).
#include "game/ads/RewardedAd.h"

#include <memory>
#include <string>

namespace sl {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // On phones: the game pauses while an ad has it in the background.
    virtual void setPauseOnBackground(bool pause) = 0;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;
    // Called once per frame on the main thread with the real (unscaled) game clock, in seconds.
    virtual void advanceClock(double /*seconds*/) {}
};

}  // namespace sl
