/*
 * Takes each placement's ad through a cycle: create, subscribe, load, show, and replace once it
 * closes or fails to load. The network's callbacks only post closures to a shared queue, which
 * onUpdate drains, so the handlers change the controller's state from one thread. The show
 * functions park the caller's continuation in a single slot that onEarned runs later, or call it
 * directly when no ad is ready.
 */
#include "game/ads/AdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateOut.h"
#include "game/ads/AdEventQueue.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/NullAdNetwork.h"

namespace sl {

AdsController::AdsController() : events_(std::make_shared<AdEventQueue>()) {
    // The three names must match, letter for letter, those that onFailedToLoad passes to invoke,
    // which starts the retry.
    bindCall("CreateAndLoadRewardedAd_Revive", [this] { CreateAndLoadRewardedAd_Revive(); });
    bindCall("CreateAndLoadRewardedAd_Gift", [this] { CreateAndLoadRewardedAd_Gift(); });
    bindCall("CreateAndLoadRewardedAd_X2", [this] { CreateAndLoadRewardedAd_X2(); });
}

AdsController::~AdsController() = default;

// Looks the service up on first use and keeps the pointer. If there is none, a NullAdNetwork owned
// by noNetwork_ takes its place, so callers get a usable reference either way.
AdNetwork& AdsController::network() {
    if (network_) return *network_;
    network_ = engine().service<AdNetwork>();
    if (!network_) {
        noNetwork_ = std::make_unique<NullAdNetwork>();
        network_ = noNetwork_.get();
    }
    return *network_;
}

void AdsController::onFirstFrame() {
    if (!gameObject().isDestroyed()) Init();  // a second profile object is on its way out
}

void AdsController::Init() {
    AdNetwork& net = network();
    net.setPauseOnBackground(true);
    // Comes before the loads: LocalAdNetwork checks for initialisation when it answers, and with
    // loadSeconds at 0 that answer can come at once.
    net.initialize(m_App_Id);
    CreateAndLoadRewardedAd_Revive();
    CreateAndLoadRewardedAd_Gift();
    CreateAndLoadRewardedAd_X2();
}

void AdsController::onUpdate() {
    // Moving the clock lets the offline network's thread answer loads that have come due; their
    // events are handled in this frame or a later one, depending on when that thread posts them.
    network().advanceClock(engine().time().unscaledTime);
    events_->runPosted();
}

RewardedAdHandle& AdsController::handle(Placement p) {
    switch (p) {
        case Placement::Revive: return m_rewardedAd_Revive;
        case Placement::Gift: return m_rewardedAd_Gift;
        case Placement::X2: break;
    }
    return m_rewardedAd_X2;
}

const std::string& AdsController::unitId(Placement p) const {
    switch (p) {
        case Placement::Revive: return m_Unit_Id_Revive;
        case Placement::Gift: return m_Unit_Id_Gift;
        case Placement::X2: break;
    }
    return m_Unit_Id_X2;
}

AdRequest AdsController::CreateAdRequest() const {
    AdRequest request;
    request.testDevices = {"3.17.0", "0123456789ABCDEF0123456789ABCDEF"};
    request.keywords = {"game"};
    request.gender = AdRequest::Gender::Male;
    request.birthday = {1985, 1, 1};
    request.childDirectedTreatment = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// Every event is posted to the main thread; the handler runs there if the controller still lives.
RewardedAdEvents AdsController::eventsFor(Placement p) {
    // Held weakly, so handlers stored in an ad do not keep the queue alive; once the controller
    // has released it, lock fails and the event is dropped.
    std::weak_ptr<AdEventQueue> queue = events_;
    Ref<AdsController> self = this;
    auto post = [queue, self](std::function<void(AdsController&)> handler) {
        if (auto q = queue.lock())
            q->post([self, handler = std::move(handler)] {
                if (AdsController* c = self.get()) handler(*c);
            });
    };
    RewardedAdEvents e;
    switch (p) {
        case Placement::Revive:
            e.loaded = [post] { post([](AdsController& c) { c.HandleRewardedAdLoaded(); }); };
            // The message is captured by copy because the network's string may be gone by the time
            // the handler runs on the main thread.
            e.failedToLoad = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdFailedToLoad(m); }); };
            e.opening = [post] { post([](AdsController& c) { c.HandleRewardedAdOpening(); }); };
            e.failedToShow = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdFailedToShow(m); }); };
            e.earnedReward = [post](const AdRewardRecord&) { post([](AdsController& c) { c.HandleUserEarnedReward(); }); };
            e.closed = [post] { post([](AdsController& c) { c.HandleRewardedAdClosed(); }); };
            break;
        case Placement::Gift:
            e.loaded = [post] { post([](AdsController& c) { c.HandleRewardedAdGiftLoaded(); }); };
            e.failedToLoad = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdGiftFailedToLoad(m); }); };
            e.opening = [post] { post([](AdsController& c) { c.HandleRewardedAdGiftOpening(); }); };
            e.failedToShow = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdGiftFailedToShow(m); }); };
            e.earnedReward = [post](const AdRewardRecord&) { post([](AdsController& c) { c.HandleUserEarnedRewardGift(); }); };
            e.closed = [post] { post([](AdsController& c) { c.HandleRewardedAdGiftClosed(); }); };
            break;
        case Placement::X2:
            e.loaded = [post] { post([](AdsController& c) { c.HandleRewardedAdX2Loaded(); }); };
            e.failedToLoad = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdX2FailedToLoad(m); }); };
            e.opening = [post] { post([](AdsController& c) { c.HandleRewardedAdX2Opening(); }); };
            e.failedToShow = [post](const std::string& m) { post([m](AdsController& c) { c.HandleRewardedAdX2FailedToShow(m); }); };
            e.earnedReward = [post](const AdRewardRecord&) { post([](AdsController& c) { c.HandleUserEarnedRewardX2(); }); };
            e.closed = [post] { post([](AdsController& c) { c.HandleRewardedAdX2Closed(); }); };
            break;
    }
    return e;
}

void AdsController::createAndLoad(Placement p) {
    RewardedAdHandle& placement = handle(p);
    placement.ad = network().createRewardedAd(unitId(p));
    if (!placement.ad) return;
    // Subscribing comes first, since the network's thread may answer as soon as load is called.
    placement.ad->subscribe(eventsFor(p));
    placement.ad->load(CreateAdRequest());
}

void AdsController::show(RewardedAdHandle& placement, const Action& action) {
    if (placement.IsLoaded()) {
        m_actionCallBack = action;
        // Cleared for each showing; left over from the previous ad, it would make onEarned skip
        // this one's reward.
        rewardPaid_ = false;
        placement.ad->show();
        return;
    }
    // No ad ready: the reward is granted without one.
    m_actionCallBack = nullptr;
    // The slot is emptied before this call, not after, so a continuation that itself shows an ad
    // keeps what it stores there.
    if (action) action();
}

void AdsController::ShowInter(const Action& action) {
    m_actionCallBack = nullptr;
    if (action) action();
}

void AdsController::onLoaded(Placement p) {
    if (p == Placement::Gift)
        if (GameObject* gift = m_Button_Gift.get()) gift->setActive(true);
    Log::debug("HandleRewardedAdLoaded event received");
}

void AdsController::onFailedToLoad(Placement p, const std::string& message) {
    // A failed ad is not loaded again: the named call builds a new one after m_Retry_Seconds, 10
    // by default.
    switch (p) {
        case Placement::Revive: invoke("CreateAndLoadRewardedAd_Revive", m_Retry_Seconds); break;
        case Placement::Gift: invoke("CreateAndLoadRewardedAd_Gift", m_Retry_Seconds); break;
        case Placement::X2: invoke("CreateAndLoadRewardedAd_X2", m_Retry_Seconds); break;
    }
    Log::debug("HandleRewardedAdFailedToLoad event received with message: {}", message);
}

void AdsController::onOpening() { Log::debug("HandleRewardedAdOpening event received"); }

void AdsController::onFailedToShow(const std::string& message) {
    Log::debug("HandleRewardedAdFailedToShow event received with message: {}", message);
}

void AdsController::onEarned() {
    // The continuation stays stored; it is paid once for the ad that set it.
    if (m_actionCallBack && !rewardPaid_) {
        // Set before the call: if the continuation shows another ad, show resets this to false,
        // and setting it afterwards would mark that ad as already paid.
        rewardPaid_ = true;
        Action reward = m_actionCallBack;  // a continuation may replace the slot while it runs
        reward();
    }
    Log::debug("HandleRewardedAdRewarded event received for ");
}

void AdsController::onClosed(Placement p) {
    // A played ad cannot be shown again, so its replacement starts loading right away, whether or
    // not the reward was earned.
    createAndLoad(p);
    Log::debug("HandleRewardedAdClosed event received");
}

void AdsController::describeState(StateOut& out) const {
    out.add("reviveReady", m_rewardedAd_Revive.IsLoaded());
    out.add("giftReady", m_rewardedAd_Gift.IsLoaded());
    out.add("x2Ready", m_rewardedAd_X2.IsLoaded());
    // Stays true after the reward is paid, because onEarned leaves the slot filled.
    out.add("continuationStored", static_cast<bool>(m_actionCallBack));
}

}  // namespace sl
