#pragma once
// One rewarded video ad of the ad network: loaded once, shown once. The network raises the six
// events on a thread of its own choosing; whoever subscribes brings them where they belong.
#include "game/ads/AdRequest.h"

#include <functional>
#include <memory>
#include <string>

namespace sl {

// What the network says the player earned. The game pays its own fixed rewards and reads none of it.
struct AdRewardRecord {
    std::string type;
    double amount = 0;
};

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdRewardRecord& reward)> earnedReward;
    std::function<void()> closed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Replaces the handlers; set them before load.
    virtual void subscribe(RewardedAdEvents events) = 0;
    virtual void load(const AdRequest& request) = 0;
    // Safe from any thread.
    virtual bool isLoaded() const = 0;
    // Plays a loaded ad; an ad that is not loaded answers with failedToShow.
    virtual void show() = 0;
};

// A placement's ad as the game holds it: an ad, or none. Ready when there is one and it has loaded.
struct RewardedAdHandle {
    std::shared_ptr<RewardedAd> ad;
    bool IsLoaded() const { return ad && ad->isLoaded(); }
    explicit operator bool() const { return ad != nullptr; }
};

}  // namespace sl
