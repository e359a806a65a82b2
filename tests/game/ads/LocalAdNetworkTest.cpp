/*
 * Runs the offline ad network under a real controller and checks loading, failure with retry, the
 * reward, and the reading of the settings. A test fills in the settings first and then calls
 * start(), which hands them to the network, registers it as the engine's ad service and adds the
 * controller. From there time moves only through step(), which runs one frame and then waits for
 * the network's thread, so results depend on frame counts and not on scheduling. The settings
 * parser is tested on its own, without an engine.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdPlayer.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace sl::testing {
namespace {

constexpr float kNetworkFrameDt = 1.0f / 60.0f;

// The offline network behind the controller, its answers on its own thread, timed by the game's
// unscaled clock.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    AdsSettings settings;
    Engine engine;
    std::unique_ptr<LocalAdNetwork> network;
    AdsController* ads = nullptr;

    void SetUp() override { engine.addSystem(std::make_unique<UiSystem>()); }
    void start() {
        network = std::make_unique<LocalAdNetwork>(engine, settings);
        // The service is registered before the controller is created and given its first frame, so
        // the network is already there when the controller asks for it.
        engine.setService<AdNetwork>(network.get());
        ads = &engine.createObject("Ads").addComponent<AdsController>();
        step();
    }
    void TearDown() override {
        // The network goes first, as in the game: ads still held answer nothing more.
        network.reset();
    }
    // One frame with the network's answers for it delivered.
    void step() {
        engine.step(kNetworkFrameDt);
        // Without this wait an answer could land one or more frames late, and the timings below
        // would vary from run to run.
        network->waitIdle();
    }
    void steps(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame: 0.9 s is 54 frames, even if the
        // division comes out a hair under 54.
        for (int i = 0; i < static_cast<int>(seconds / kNetworkFrameDt + 0.5f); ++i) step();
    }
    // Call it only while an ad is open, since the search starts from AdPlayer::Instance.
    Button& closeButton() {
        Transform* t = AdPlayer::Instance->transform().findDescendant("Button_Close_Ad");
        return *t->gameObject().getComponent<Button>();
    }
};

TEST_F(LocalAdNetworkTest, AdsLoadAfterTheSetDelay) {
    settings.loadSeconds = 1.0f;
    settings.fillRate = 1;
    settings.failureRate = 0;
    start();
    EXPECT_TRUE(network->initialized());
    EXPECT_TRUE(network->pauseOnBackground());
    // With the frame from start() this makes 55 frames, about 0.92 s; the next 12 bring it to 1.12
    // s, past the 1 s delay.
    steps(0.9f);
    EXPECT_FALSE(ads->m_rewardedAd_Gift.IsLoaded());
    steps(0.2f);
    EXPECT_TRUE(ads->m_rewardedAd_Revive.IsLoaded());
    EXPECT_TRUE(ads->m_rewardedAd_Gift.IsLoaded());
    EXPECT_TRUE(ads->m_rewardedAd_X2.IsLoaded());
}

TEST_F(LocalAdNetworkTest, NoFillAndNetworkErrorsFailTheLoadAndTheControllerRetries) {
    struct Case {
        float fill, failure;
    };
    // The first case never has an ad to give; the second would have one, but its request always
    // fails.
    for (Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.fill);
        settings.loadSeconds = 0.5f;
        settings.fillRate = c.fill;
        settings.failureRate = c.failure;
        start();
        steps(1);
        EXPECT_FALSE(ads->m_rewardedAd_Gift.IsLoaded());
        // Kept only to compare addresses, never to be dereferenced, because the retry replaces the
        // ad it points to.
        RewardedAd* first = ads->m_rewardedAd_Gift.ad.get();
        // The load fails at about 0.5 s, so the retry is due at about 10.5 s; the frames so far
        // add up to 631, or 10.52 s.
        steps(9.5f);
        EXPECT_NE(ads->m_rewardedAd_Gift.ad.get(), first) << "a fresh ad 10 s after the failure";
        engine.destroy(ads->gameObject());
        // step() calls into the network, so this frame has to run before the network is reset.
        step();
        network.reset();
    }
}

TEST_F(LocalAdNetworkTest, AWatchedAdEarnsAfterItsCountdownAndClosingEarlyEarnsNothing) {
    settings.loadSeconds = 0.2f;
    settings.fillRate = 1;
    settings.failureRate = 0;
    settings.adSeconds = 3;
    start();
    steps(0.5f);
    ASSERT_TRUE(ads->m_rewardedAd_Gift.IsLoaded());

    // Closed after a second or so: no reward, and the gift placement loads again.
    int paid = 0;
    ads->ShowReward_Gift([&] { ++paid; });
    ASSERT_TRUE(AdPlayer::Instance);
    EXPECT_FALSE(ads->m_rewardedAd_Gift.IsLoaded());
    EXPECT_FALSE(AdPlayer::Open(engine, 1, {})) << "one ad on screen at a time";
    steps(1.2f);
    // About 1.8 of the 3 seconds are left, which the text shows as 2.
    EXPECT_EQ(textOfDescendant(AdPlayer::Instance->gameObject(), "Countdown")->text, "Reward in 2 s");
    EXPECT_TRUE(closeButton().click());
    steps(0.1f);
    EXPECT_FALSE(AdPlayer::Instance);
    EXPECT_EQ(paid, 0);
    steps(0.3f);
    ASSERT_TRUE(ads->m_rewardedAd_Gift.IsLoaded());

    // Watched to the end: the reward comes with the countdown, on the main thread, once.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id paidOn;
    ads->ShowReward_Gift([&] {
        ++paid;
        paidOn = std::this_thread::get_id();
    });
    steps(2.9f);
    EXPECT_EQ(paid, 0);
    steps(0.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_TRUE(AdPlayer::Instance->earned());
    EXPECT_TRUE(closeButton().click());
    steps(0.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(ads->m_rewardedAd_Gift.IsLoaded()) << "reloaded after the close";
}

TEST_F(LocalAdNetworkTest, TheAdCountsDownWhileTheGameIsPaused) {
    settings.loadSeconds = 0;
    settings.fillRate = 1;
    settings.failureRate = 0;
    settings.adSeconds = 1;
    start();
    step();
    int paid = 0;
    ads->ShowReward_Revive([&] { ++paid; });
    engine.time().timeScale = 0;
    steps(1.2f);
    EXPECT_EQ(paid, 1);
}

TEST(AdsSettingsTest, OverridesApplyAndBadFieldsKeepTheirDefaults) {
    AdsSettings s;
    // Good and bad fields are mixed on purpose: seed follows three bad ones and must still be
    // read.
    applyAdsSettingsJson(R"({"appId":"app-7","unitIdGift":"gift-7","storeLink":"https://example.org/s",
        "fillRate":0.5,"failureRate":2,"network":"elsewhere","loadSeconds":"soon","seed":9,"unitIdX2":""})",
                         "ads.json", s);
    EXPECT_EQ(s.appId, "app-7");
    EXPECT_EQ(s.unitIdGift, "gift-7");
    EXPECT_EQ(s.storeLink, "https://example.org/s");
    EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
    EXPECT_EQ(s.seed, 9u);
    const AdsSettings defaults;
    EXPECT_FLOAT_EQ(s.failureRate, defaults.failureRate) << "out of range";
    EXPECT_EQ(s.network, defaults.network) << "unknown network";
    EXPECT_FLOAT_EQ(s.loadSeconds, defaults.loadSeconds) << "not a number";
    EXPECT_EQ(s.unitIdX2, defaults.unitIdX2) << "empty id";

    AdsSettings broken;
    applyAdsSettingsJson("[1, 2", "ads.json", broken);
    EXPECT_EQ(broken.appId, defaults.appId);
}

}  // namespace
}  // namespace sl::testing
