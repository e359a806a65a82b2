// The full-screen ad stops the game behind it and, however it goes, gives back the time scale the
// game had.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdPlayer.h"

#include <gtest/gtest.h>

namespace sl::testing {
namespace {

// Frame counts below turn into seconds through this step: 60 frames make one second of real time.
constexpr float kGameFrameDt = 1.0f / 60.0f;

// The ways an ad can end: its button before the countdown is over, its button after the reward, or
// its object destroyed without a click.
enum class CloseBy { ButtonEarly, ButtonAfterReward, Destroyed };

// Works only while an ad is open, since it searches below the live instance and uses what it finds
// without a null check.
Button& closeButton() {
    Transform* t = AdPlayer::Instance->transform().findDescendant("Button_Close_Ad");
    return *t->gameObject().getComponent<Button>();
}

TEST(AdPlayerTime, TheGameStandsStillUnderTheAdAndGetsItsOwnTimeScaleBack) {
    struct Case {
        const char* what;
        float before;  // 0 under the pause dialog, 1 in play, anything a game sets
        CloseBy close;
    };
    const Case cases[] = {
        {"in play, closed early", 1.0f, CloseBy::ButtonEarly},
        {"in play, watched to the end", 1.0f, CloseBy::ButtonAfterReward},
        {"in play, torn down", 1.0f, CloseBy::Destroyed},
        {"paused, watched to the end", 0.0f, CloseBy::ButtonAfterReward},
        {"paused, torn down", 0.0f, CloseBy::Destroyed},
        {"slowed, closed early", 0.4f, CloseBy::ButtonEarly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case keeps the time scale and the open ad of one from leaking
        // into the next.
        Engine engine;
        engine.addSystem(std::make_unique<UiSystem>());
        engine.step(kGameFrameDt);
        engine.time().timeScale = c.before;
        bool earned = false, closed = false;
        // No case uses -1, so a close handler that never ran cannot pass for a restored scale.
        float scaleSeenByClose = -1;
        ASSERT_TRUE(AdPlayer::Open(engine, 1.0f, {[&] { earned = true; }, [&] {
                                                       closed = true;
                                                       scaleSeenByClose = engine.time().timeScale;
                                                   }}));
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        const float gameTime = engine.time().time;
        // The countdown is 1 s: 30 frames are 0.5 s, before the reward, and 70 frames are about
        // 1.17 s, after it.
        engine.runFrames(c.close == CloseBy::ButtonEarly ? 30 : 70, kGameFrameDt);
        EXPECT_EQ(engine.time().time, gameTime) << "no game time passes under the ad";
        EXPECT_EQ(earned, c.close != CloseBy::ButtonEarly) << "the countdown runs all the same";
        switch (c.close) {
            case CloseBy::ButtonEarly:
            case CloseBy::ButtonAfterReward: EXPECT_TRUE(closeButton().click()); break;
            // Without a click, the teardown itself has to report the close and restore the scale.
            case CloseBy::Destroyed: engine.destroy(AdPlayer::Instance->gameObject()); break;
        }
        // The checks wait for one step, so the instance need not be gone by the time the click or
        // destroy call returns.
        engine.step(kGameFrameDt);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(AdPlayer::Instance);
        EXPECT_EQ(scaleSeenByClose, c.before) << "the close already sees the game's own time";
        EXPECT_EQ(engine.time().timeScale, c.before);
    }
}

TEST(AdPlayerTime, ATimeScaleTheGameSetsWhileTheAdShowsWaitsForTheClose) {
    Engine engine;
    engine.addSystem(std::make_unique<UiSystem>());
    engine.step(kGameFrameDt);
    engine.time().timeScale = 0;  // opened from under the pause dialog
    bool resumeOnEarned = true;
    ASSERT_TRUE(AdPlayer::Open(engine, 0.5f, {[&] {
                                                  if (resumeOnEarned) engine.time().timeScale = 1;
                                              },
                                              {}}));
    // 40 frames are about 0.67 s, past the 0.5 s countdown, so the reward handler has already set
    // the scale to 1.
    engine.runFrames(40, kGameFrameDt);
    ASSERT_TRUE(AdPlayer::Instance->earned());
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "the reward's resume does not start the game under the card";
    const float gameTime = engine.time().time;
    engine.runFrames(10, kGameFrameDt);
    EXPECT_EQ(engine.time().time, gameTime);
    EXPECT_TRUE(closeButton().click());
    // The scale was 0 when the ad opened, so restoring that saved value would leave the game
    // paused; the later write of 1 has to win. It holds right after the click, before another
    // step.
    EXPECT_EQ(engine.time().timeScale, 1.0f) << "the game's latest wish holds once the card is gone";
    engine.step(kGameFrameDt);
    EXPECT_GT(engine.time().time, gameTime);
}

}  // namespace
}  // namespace sl::testing
