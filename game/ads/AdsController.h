#pragma once
// Rewarded video ads: revive, doubled reward and gift. One controller for the whole run, on the
// profile's object. It keeps one ad loading or loaded for each placement through the ad network
// (the engine's AdNetwork service, or no network at all), shows it when the player asks for the
// reward and runs the caller's continuation when the network says the reward was earned. With no
// ad ready the continuation runs at once.
//
// The network raises its events on its own thread; the controller brings every one of them to the
// main thread (its per-frame update) before a handler runs.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/AdRequest.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>

namespace sl {

class AdEventQueue;
class AdNetwork;
class GameObject;
class NullAdNetwork;

class AdsController : public Component {
public:
    using Action = std::function<void()>;

    RewardedAdHandle m_rewardedAd_Revive;
    RewardedAdHandle m_rewardedAd_Gift;
    RewardedAdHandle m_rewardedAd_X2;
    int count = 0;  // the start-up splash's counter; not used here
    // The continuation of the rewarded ad being shown; one slot for the three placements.
    Action m_actionCallBack;

    // Settings (AdsSettings): the application id and each placement's ad unit id.
    std::string m_App_Id = AdsSettings{}.appId;
    std::string m_Unit_Id_Revive = AdsSettings{}.unitIdRevive;
    std::string m_Unit_Id_Gift = AdsSettings{}.unitIdGift;
    std::string m_Unit_Id_X2 = AdsSettings{}.unitIdX2;
    // The live menu's gift button, shown when a gift ad loads (the menu sets it when it starts).
    Ref<GameObject> m_Button_Gift;
    float m_Retry_Seconds = 10.0f;

    AdsController();
    ~AdsController() override;

    void Init();
    void ShowReward_Revive(const Action& action) { show(m_rewardedAd_Revive, action); }
    void ShowReward_Gift(const Action& action) { show(m_rewardedAd_Gift, action); }
    void ShowReward_X2(const Action& action) { show(m_rewardedAd_X2, action); }
    void ShowInter(const Action& action);
    void ShowBanner() {}  // the game has no banner
    void HideBanner() {}
    void CreateAndLoadRewardedAd_Revive() { createAndLoad(Placement::Revive); }
    void CreateAndLoadRewardedAd_Gift() { createAndLoad(Placement::Gift); }
    void CreateAndLoadRewardedAd_X2() { createAndLoad(Placement::X2); }
    AdRequest CreateAdRequest() const;

    // The network's events, one handler per placement and event (main thread).
    void HandleRewardedAdLoaded() { onLoaded(Placement::Revive); }
    void HandleRewardedAdGiftLoaded() { onLoaded(Placement::Gift); }
    void HandleRewardedAdX2Loaded() { onLoaded(Placement::X2); }
    void HandleRewardedAdFailedToLoad(const std::string& m) { onFailedToLoad(Placement::Revive, m); }
    void HandleRewardedAdGiftFailedToLoad(const std::string& m) { onFailedToLoad(Placement::Gift, m); }
    void HandleRewardedAdX2FailedToLoad(const std::string& m) { onFailedToLoad(Placement::X2, m); }
    void HandleRewardedAdOpening() { onOpening(); }
    void HandleRewardedAdGiftOpening() { onOpening(); }
    void HandleRewardedAdX2Opening() { onOpening(); }
    void HandleRewardedAdFailedToShow(const std::string& m) { onFailedToShow(m); }
    void HandleRewardedAdGiftFailedToShow(const std::string& m) { onFailedToShow(m); }
    void HandleRewardedAdX2FailedToShow(const std::string& m) { onFailedToShow(m); }
    void HandleUserEarnedReward() { onEarned(); }
    void HandleUserEarnedRewardGift() { onEarned(); }
    void HandleUserEarnedRewardX2() { onEarned(); }
    void HandleRewardedAdClosed() { onClosed(Placement::Revive); }
    void HandleRewardedAdGiftClosed() { onClosed(Placement::Gift); }
    void HandleRewardedAdX2Closed() { onClosed(Placement::X2); }

    void onFirstFrame() override;
    void onUpdate() override;
    void describeState(StateOut& out) const override;

private:
    enum class Placement { Revive, Gift, X2 };

    AdNetwork& network();
    RewardedAdHandle& handle(Placement p);
    const std::string& unitId(Placement p) const;
    RewardedAdEvents eventsFor(Placement p);
    void createAndLoad(Placement p);
    void show(RewardedAdHandle& placement, const Action& action);
    void onLoaded(Placement p);
    void onFailedToLoad(Placement p, const std::string& message);
    void onOpening();
    void onFailedToShow(const std::string& message);
    void onEarned();
    void onClosed(Placement p);

    std::shared_ptr<AdEventQueue> events_;
    AdNetwork* network_ = nullptr;
    std::unique_ptr<NullAdNetwork> noNetwork_;
    // A shown ad pays its continuation once, however often the network says it was earned.
    bool rewardPaid_ = false;
};

}  // namespace sl
