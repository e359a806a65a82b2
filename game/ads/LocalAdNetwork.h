#pragma once
// An ad network that runs offline, on the player's machine: a load is answered on the network's
// own thread after AdsSettings::loadSeconds, failing with AdsSettings::failureRate, and otherwise
// holding an ad with AdsSettings::fillRate. A shown ad is the full-screen AdPlayer card. Every
// event is raised on the network's thread, as a real network's would be.
#include "game/ads/AdNetwork.h"
#include "game/ads/AdsSettings.h"

#include <memory>

namespace sl {

class Engine;

class LocalAdNetwork : public AdNetwork {
public:
    // The engine is where the ad player appears; it must outlive the network's shown ads.
    LocalAdNetwork(Engine& engine, const AdsSettings& settings);
    ~LocalAdNetwork() override;

    void setPauseOnBackground(bool pause) override;
    void initialize(const std::string& appId) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
    void advanceClock(double seconds) override;

    // Blocks until the network has raised every event that is due (tests, scripted runs).
    void waitIdle();
    bool initialized() const;
    bool pauseOnBackground() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace sl
