#pragma once
// An ad network a test drives by hand, on the test's own thread: ads load, fail, play to the end or
// close early when the test says so, and raise their events at that moment.
#include "game/ads/AdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace sl::testing {

class ManualAdNetwork : public AdNetwork {
public:
    struct Ad : RewardedAd {
        std::string unitId;
        RewardedAdEvents events;
        int loads = 0;
        int shows = 0;
        bool ready = false;
        void subscribe(RewardedAdEvents e) override { events = std::move(e); }
        void load(const AdRequest& r) override {
            ++loads;
            request = r;
        }
        bool isLoaded() const override { return ready; }
        void show() override {
            ++shows;
            if (!ready) {
                if (events.failedToShow) events.failedToShow("not ready");
                return;
            }
            ready = false;
            if (events.opening) events.opening();
        }
        AdRequest request;
    };

    bool pauseOnBackground = false;
    std::string appId;
    std::vector<std::shared_ptr<Ad>> created;  // every ad, oldest first

    void setPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void initialize(const std::string& id) override { appId = id; }
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override {
        auto ad = std::make_shared<Ad>();
        ad->unitId = unitId;
        created.push_back(ad);
        return ad;
    }

    // The newest ad of a unit (nullptr if none).
    Ad* latest(const std::string& unitId) const {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            if ((*it)->unitId == unitId) return it->get();
        return nullptr;
    }
    int adsOf(const std::string& unitId) const {
        int n = 0;
        for (const auto& ad : created) n += ad->unitId == unitId;
        return n;
    }
    void finishLoad(const std::string& unitId) {
        Ad* ad = latest(unitId);
        ad->ready = true;
        if (ad->events.loaded) ad->events.loaded();
    }
    void failLoad(const std::string& unitId, const std::string& message) {
        Ad* ad = latest(unitId);
        if (ad->events.failedToLoad) ad->events.failedToLoad(message);
    }
    // The shown ad of a unit plays to its end (reward earned) and is closed; or closed early.
    void watchToEnd(const std::string& unitId) {
        Ad* ad = latest(unitId);
        if (ad->events.earnedReward) ad->events.earnedReward({"coins", 1});
        if (ad->events.closed) ad->events.closed();
    }
    void closeEarly(const std::string& unitId) {
        Ad* ad = latest(unitId);
        if (ad->events.closed) ad->events.closed();
    }
};

}  // namespace sl::testing
