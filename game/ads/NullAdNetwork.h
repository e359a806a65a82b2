#pragma once
// The ad network of a game without advertising: its ads never load and raise no events, so every
// reward the player asks for is granted at once.
#include "game/ads/AdNetwork.h"

namespace sl {

class NullAdNetwork : public AdNetwork {
public:
    void setPauseOnBackground(bool) override {}
    void initialize(const std::string&) override {}
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
};

}  // namespace sl
