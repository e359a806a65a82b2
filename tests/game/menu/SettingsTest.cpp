// The gift, the sound toggle, the look-sensitivity slider and the rate button.
#include "MenuFixture.h"

#include "engine/ui/Slider.h"
#include "game/ads/AdsController.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

#include <limits>

using namespace sl;
using sl::testing::MenuTest;

namespace {

using SettingsTest = MenuTest;

// A gift is worth 200 coins, so 50 becomes 250. The profile, the store and the money label must
// agree straight after the call, with no frame in between. The handler is called directly because
// a hidden button can't be tapped.
TEST_F(SettingsTest, GiftWithNoAdReadyPaysAtOnceEveryPress) {
    store.setInt("Money", 50);
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(object("Button_Gift").activeSelf()) << "hidden while no gift ad has loaded";
    menu().Click_Button_Gift();  // what the button does, pressed with no ad to show
    EXPECT_EQ(profile().m_Number_Money, 250);
    EXPECT_EQ(store.getInt("Money"), 250);
    EXPECT_EQ(menu().m_Text_Money->text, "250");
}

// Starting 50 below the largest int, a gift of 200 would overflow; the sum has to stop at the
// maximum in both the profile and the store.
TEST_F(SettingsTest, AGiftNearTheTopOfTheCoinRangeStopsThereInsteadOfWrappingRound) {
    store.setInt("Money", std::numeric_limits<int>::max() - 50);
    ASSERT_TRUE(openMenu());
    menu().Click_Button_Gift();
    EXPECT_EQ(profile().m_Number_Money, std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("Money"), std::numeric_limits<int>::max());
}

// The ad network's events take effect on the next frame, hence the frames(1) after loading and
// after watching.
TEST_F(SettingsTest, AWatchedGiftPaysOnceThenAFreshGiftAdLoads) {
    ASSERT_TRUE(openMenu());
    const std::string gift = profile().m_AdsController->m_Unit_Id_Gift;
    ads.finishLoad(gift);
    frames(1);
    ASSERT_TRUE(tap("Button_Gift"));
    EXPECT_EQ(ads.latest(gift)->shows, 1);
    EXPECT_EQ(profile().m_Number_Money, 0) << "nothing before the reward is earned";
    // Emptied here so that the count below covers the payment alone: exactly one write of "Money"
    // means the reward was paid once.
    store.writes.clear();
    ads.watchToEnd(gift);
    frames(1);
    EXPECT_EQ(profile().m_Number_Money, 200);
    EXPECT_EQ(store.getInt("Money"), 200);
    EXPECT_EQ(storeWritesOf("Money").size(), 1u);
    EXPECT_EQ(menu().m_Text_Money->text, "200");
    // The count includes the ad already watched, so 2 means one new ad was requested.
    EXPECT_EQ(ads.adsOf(gift), 2) << "a fresh gift ad loads after the close";
    EXPECT_TRUE(object("Button_Gift").activeSelf()) << "the gift has no limit";
    // The next press, while the fresh ad is still loading, pays at once.
    ASSERT_TRUE(tap("Button_Gift"));
    EXPECT_EQ(store.getInt("Money"), 400);
}

TEST_F(SettingsTest, AGiftAdClosedEarlyPaysNothing) {
    ASSERT_TRUE(openMenu());
    const std::string gift = profile().m_AdsController->m_Unit_Id_Gift;
    ads.finishLoad(gift);
    frames(1);
    ASSERT_TRUE(tap("Button_Gift"));
    ads.closeEarly(gift);
    frames(1);
    EXPECT_EQ(profile().m_Number_Money, 0);
    // The key may be missing or may hold 0; either way nothing was paid.
    EXPECT_FALSE(store.hasKey("Money") && store.getInt("Money") != 0);
    EXPECT_EQ(ads.adsOf(gift), 2) << "the placement reloads as after any close";
}

TEST_F(SettingsTest, SensitivityStoredShiftedAndShownAgainAfterARestart) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Settings"));
    ASSERT_TRUE(tapAt(object("Slider_Sensitive"), {0.8f, 0.5f}));  // a finger at 80 % of the bar
    const float shown = menu().m_Slider_Sensitive->value();
    EXPECT_NEAR(shown, 0.8f, 0.01f);
    // Compared with the value the slider really took, as the finger may land up to 0.01 away from
    // 0.8.
    EXPECT_NEAR(store.getFloat("Sensitive"), shown - 0.5f, 1e-6f);
    EXPECT_NEAR(profile().m_Float_Sensitive, shown - 0.5f, 1e-6f);

    // The next start of the game reads it back and the slider shows the same place.
    restartGame();
    ASSERT_TRUE(openMenu());
    EXPECT_NEAR(menu().m_Slider_Sensitive->value(), shown, 1e-5f);
}

// The same shift as for the look speed, under a key of its own. A position of 0.25 stores -0.25,
// so negative values are normal here.
TEST_F(SettingsTest, AimSensitivityIsItsOwnSettingAndShownAgainAfterARestart) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Settings"));
    ASSERT_TRUE(tapAt(object("Slider_Sensitive_Aim"), {0.25f, 0.5f}));
    const float shown = object("Slider_Sensitive_Aim").getComponent<Slider>()->value();
    EXPECT_NEAR(shown, 0.25f, 0.01f);
    EXPECT_NEAR(store.getFloat("Sensitive_Aim"), shown - 0.5f, 1e-6f);
    EXPECT_NEAR(profile().m_Float_Sensitive_Aim, shown - 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(profile().m_Float_Sensitive, 0.0f) << "the look speed is untouched";

    restartGame();
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Settings"));
    EXPECT_NEAR(object("Slider_Sensitive_Aim").getComponent<Slider>()->value(), shown, 1e-5f);
}

// Three presses leave the sound off, so the restart can show that the choice is forgotten.
TEST_F(SettingsTest, SoundToggleSwitchesTheSoundForThisRunOnly) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Settings"));
    store.writes.clear();
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    ASSERT_TRUE(tap("Toggle_Music"));
    EXPECT_FALSE(profile().m_Soud_IsOn);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
    ASSERT_TRUE(tap("Toggle_Music"));
    EXPECT_TRUE(profile().m_Soud_IsOn);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    ASSERT_TRUE(tap("Toggle_Music"));
    EXPECT_FALSE(profile().m_Soud_IsOn);
    EXPECT_TRUE(store.writes.empty()) << "sound on or off is never stored";

    restartGame();
    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(profile().m_Soud_IsOn) << "every start of the game begins with sound on";
    EXPECT_TRUE(menu().m_Toggle_Music->isOn());
    // The audio device belongs to the fixture and outlives the restart with its volume still at 0,
    // so the new menu has to raise it.
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f) << "the menu turns the volume back up";
}

TEST_F(SettingsTest, RateOpensTheStorePage) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tap("Button_Settings"));
    ASSERT_TRUE(tap("Button_Rate"));
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened.front(), menu().m_Url_Store);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with this text.
    EXPECT_EQ(urls.opened.front().rfind("https://", 0), 0u);
}

}  // namespace
