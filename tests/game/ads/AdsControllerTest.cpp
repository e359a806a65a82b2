/*
 * Exercises the rewarded-ad controller against a network driven by hand: the tests decide when a
 * load finishes or fails and when an ad is watched, closed early or fails to show. Those events
 * are queued and take effect in the next engine step, so a test raises an event, steps, then
 * checks payments, ad counts and log lines. A show stores its continuation in the controller, and
 * a later reward event pays it. An ad that is used up or fails to load is replaced by a new one,
 * so the number of ads per unit id reveals reloads.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "tests/support/ManualAdNetwork.h"

#include <gtest/gtest.h>

#include <array>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <thread>

namespace sl::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The controller on an object of its own, with a hand-driven network and the debug log captured.
class AdsControllerTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the engine holds only a plain
    // pointer to the network, and the controller uses it.
    ManualAdNetwork network;
    Engine engine;
    AdsController* ads = nullptr;
    // Keeps the latest 256 lines; older ones drop out and are no longer counted by logged.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logLines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);

    void SetUp() override {
        Log::logger().sinks().push_back(logLines);
        Log::setLevel(Log::Level::Debug);
        // The network must be registered before the controller's first step, in which the starting
        // loads are made.
        engine.setService<AdNetwork>(&network);
        ads = &engine.createObject("Ads").addComponent<AdsController>();
        engine.step(kDt);
    }
    void TearDown() override {
        // The logger outlives the fixture, so the sink is taken out again and the level put back;
        // otherwise sinks would pile up from test to test.
        auto& sinks = Log::logger().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), logLines), sinks.end());
        Log::setLevel(Log::Level::Info);
    }
    int logged(const std::string& line) const {
        int n = 0;
        // Matches part of a line, since formatted lines carry more than the message. A short text
        // therefore also counts longer messages that contain it.
        for (const std::string& l : logLines->last_formatted()) n += l.find(line) != std::string::npos;
        return n;
    }
};

TEST_F(AdsControllerTest, StartsThreeLoadsWithTheSameRequest) {
    EXPECT_TRUE(network.pauseOnBackground);
    EXPECT_EQ(network.appId, ads->m_App_Id);
    ASSERT_EQ(network.created.size(), 3u);
    // The creation order is revive, gift, X2, and later tests rely on it when they take created[1]
    // as the first gift ad.
    EXPECT_EQ(network.created[0]->unitId, ads->m_Unit_Id_Revive);
    EXPECT_EQ(network.created[1]->unitId, ads->m_Unit_Id_Gift);
    EXPECT_EQ(network.created[2]->unitId, ads->m_Unit_Id_X2);
    for (const auto& ad : network.created) {
        EXPECT_EQ(ad->loads, 1);
        const AdRequest& r = ad->request;
        EXPECT_EQ(r.testDevices, (std::vector<std::string>{"3.17.0", "0123456789ABCDEF0123456789ABCDEF"}));
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.gender, AdRequest::Gender::Male);
        EXPECT_EQ(r.birthday.year, 1985);
        EXPECT_EQ(r.birthday.month, 1);
        EXPECT_EQ(r.birthday.day, 1);
        EXPECT_FALSE(r.childDirectedTreatment);
        EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
    }
}

TEST_F(AdsControllerTest, WithNoAdReadyEveryRewardIsGrantedAtOnce) {
    using Show = void (*)(AdsController&, const AdsController::Action&);
    // Lambdas without captures convert to plain function pointers, which lets one loop cover the
    // three placements.
    const std::array<Show, 3> shows{
        [](AdsController& a, const AdsController::Action& pay) { a.ShowReward_Revive(pay); },
        [](AdsController& a, const AdsController::Action& pay) { a.ShowReward_Gift(pay); },
        [](AdsController& a, const AdsController::Action& pay) { a.ShowReward_X2(pay); }};
    for (Show show : shows) {
        int paid = 0;
        // A harmless continuation is stored first, so the check below proves that the show cleared
        // it and not that it was empty all along.
        ads->m_actionCallBack = [] {};
        show(*ads, [&] { ++paid; });
        EXPECT_EQ(paid, 1);
        EXPECT_FALSE(ads->m_actionCallBack) << "a show without an ad clears the stored continuation";
    }
    for (const auto& ad : network.created) EXPECT_EQ(ad->shows, 0);
}

TEST_F(AdsControllerTest, AWatchedAdPaysItsContinuationOnceAndTheSlotReloads) {
    network.finishLoad(ads->m_Unit_Id_Gift);
    engine.step(kDt);
    ASSERT_TRUE(ads->m_rewardedAd_Gift.IsLoaded());
    int paid = 0;
    ads->ShowReward_Gift([&] { ++paid; });
    EXPECT_EQ(paid, 0) << "the continuation waits for the reward";
    EXPECT_TRUE(ads->m_actionCallBack);
    network.watchToEnd(ads->m_Unit_Id_Gift);
    EXPECT_EQ(paid, 0) << "the network's events wait for the main thread's turn";
    engine.step(kDt);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(ads->m_actionCallBack) << "the continuation stays stored";
    // A network that reports the reward twice for one showing still pays once.
    network.created[1]->events.earnedReward({"coins", 1});
    // The continuation is still stored at this point, so it is the showing, not an empty callback,
    // that limits payment to one. The repeated event is still logged, hence two reward lines
    // below.
    engine.step(kDt);
    EXPECT_EQ(paid, 1);
    // One ad from the start and one created after the close; the new ad has been asked to load
    // once but is not finished.
    EXPECT_EQ(network.adsOf(ads->m_Unit_Id_Gift), 2);
    EXPECT_EQ(network.latest(ads->m_Unit_Id_Gift)->loads, 1);
    EXPECT_EQ(logged("HandleRewardedAdRewarded event received for "), 2);
    EXPECT_EQ(logged("HandleRewardedAdClosed event received"), 1);
}

TEST_F(AdsControllerTest, AnAdClosedEarlyPaysNothingAndReloads) {
    network.finishLoad(ads->m_Unit_Id_Revive);
    engine.step(kDt);
    int paid = 0;
    ads->ShowReward_Revive([&] { ++paid; });
    network.closeEarly(ads->m_Unit_Id_Revive);
    // No reward event was raised, so the close alone must start the reload and leave the
    // continuation unpaid.
    engine.runFrames(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(network.adsOf(ads->m_Unit_Id_Revive), 2);
    EXPECT_FALSE(ads->m_rewardedAd_Revive.IsLoaded());
}

TEST_F(AdsControllerTest, AFailedLoadIsRetriedEveryTenSecondsAndLogged) {
    const std::string x2 = ads->m_Unit_Id_X2;
    // The placement starts with one ad and gains one per retry, so during attempt n there are n
    // ads until the delay has passed.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        network.failLoad(x2, "No fill " + std::to_string(attempt));
        engine.step(kDt);
        EXPECT_EQ(logged("HandleRewardedAdFailedToLoad event received with message: No fill " + std::to_string(attempt)), 1);
        // The failure was handled in the step above, so this stops just short of the 10 s delay,
        // and the next 0.2 s carries it past.
        engine.runSeconds(9.9f);
        EXPECT_EQ(network.adsOf(x2), attempt) << "no retry before 10 s";
        engine.runSeconds(0.2f);
        ASSERT_EQ(network.adsOf(x2), attempt + 1) << "one fresh ad 10 s after failure " << attempt;
        EXPECT_EQ(network.latest(x2)->loads, 1);
    }
    EXPECT_EQ(network.adsOf(ads->m_Unit_Id_Gift), 1) << "other placements are left alone";
}

TEST_F(AdsControllerTest, ShowInterRunsAtOnceAndClearsTheStoredContinuationMidAd) {
    network.finishLoad(ads->m_Unit_Id_X2);
    engine.step(kDt);
    int doubled = 0, next = 0;
    ads->ShowReward_X2([&] { ++doubled; });
    // The X2 ad is still showing here. Both calls share one stored continuation, so this one wipes
    // out the pending reward while running its own action at once.
    ads->ShowInter([&] { ++next; });
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(ads->m_actionCallBack);
    network.watchToEnd(ads->m_Unit_Id_X2);
    engine.step(kDt);
    EXPECT_EQ(doubled, 0) << "the continuation was cleared before the reward came";
    // The ad was still watched and closed, so its slot reloads although nothing was paid.
    EXPECT_EQ(network.adsOf(ads->m_Unit_Id_X2), 2);
}

TEST_F(AdsControllerTest, EventsRaisedOnAnotherThreadRunOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    network.finishLoad(ads->m_Unit_Id_Gift);
    engine.step(kDt);
    std::thread::id paidOn;
    ads->ShowReward_Gift([&] { paidOn = std::this_thread::get_id(); });
    std::thread sdk([&] { network.watchToEnd(ads->m_Unit_Id_Gift); });
    // Joining first means the events have all been raised, and makes reading paidOn from this
    // thread free of a race.
    sdk.join();
    // A default thread id belongs to no running thread, so it shows that the continuation has not
    // run yet.
    EXPECT_EQ(paidOn, std::thread::id{}) << "nothing runs on the network's thread";
    engine.step(kDt);
    EXPECT_EQ(paidOn, mainThread);
}

TEST_F(AdsControllerTest, AFailedShowLogsOnlyAndPaysNothing) {
    network.finishLoad(ads->m_Unit_Id_Gift);
    engine.step(kDt);
    int paid = 0;
    ads->ShowReward_Gift([&] { ++paid; });
    network.created[1]->events.failedToShow("Ad expired");
    // Longer than the 10 s retry delay, so a retry wrongly started by the failed show would turn
    // up in the ad count.
    engine.runSeconds(11);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(logged("HandleRewardedAdFailedToShow event received with message: Ad expired"), 1);
    EXPECT_EQ(network.adsOf(ads->m_Unit_Id_Gift), 1) << "no reload after a failed show";
}

TEST_F(AdsControllerTest, TheGiftButtonShowsWhenAGiftAdLoadsAndOnlyThen) {
    GameObject& button = engine.createObject("Button_Gift");
    button.setActive(false);
    ads->m_Button_Gift = &button;
    // The other two placements load first, to prove that their events leave the gift button
    // hidden.
    network.finishLoad(ads->m_Unit_Id_Revive);
    network.finishLoad(ads->m_Unit_Id_X2);
    engine.step(kDt);
    EXPECT_FALSE(button.activeSelf());
    network.finishLoad(ads->m_Unit_Id_Gift);
    engine.step(kDt);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(logged("HandleRewardedAdLoaded event received"), 3);
    // A gift ad that loads once the menu is gone shows nothing and breaks nothing.
    engine.destroy(button);
    // The step lets the destruction take effect before the next load. The test leaves
    // m_Button_Gift as it was, so the controller itself has to cope with the missing button.
    engine.step(kDt);
    network.finishLoad(ads->m_Unit_Id_Gift);
    engine.step(kDt);
}

}  // namespace
}  // namespace sl::testing
