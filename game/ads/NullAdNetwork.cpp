/*
 * Hands out ads that ignore load and show and report themselves as not loaded, so
 * AdsController::show takes its no-ad branch.
 */
#include "game/ads/NullAdNetwork.h"

namespace sl {
namespace {

class NeverLoadedAd : public RewardedAd {
public:
    void subscribe(RewardedAdEvents) override {}
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

}  // namespace

std::shared_ptr<RewardedAd> NullAdNetwork::createRewardedAd(const std::string&) {
    return std::make_shared<NeverLoadedAd>();
}

}  // namespace sl
