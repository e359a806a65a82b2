// Scene changes through the loading screen, the story scene and the start-up splash.
#include "MenuFixture.h"

#include "game/ads/AdsController.h"
#include "game/level/SceneLoadingMng.h"
#include "game/level/SplashAds.h"
#include "game/level/TypeWriterScript.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

#include <algorithm>
#include <optional>

using namespace sl;
using sl::testing::MenuTest;

namespace {

// The loading screen sits on the same object as the menu screen and goes away with it. The
// reference is therefore good only while "Start" is open; a test that runs past the scene change
// keeps a Ref instead.
class LoadingTest : public MenuTest {
protected:
    SceneLoadingMng& loading() { return *menu().getComponent<SceneLoadingMng>(); }
};

// Follows the change frame by frame through its stages. For 0.9 s the bar follows the clock and no
// load exists. Then the load runs with activation held back and the bar at 0.9 or more. Finally
// the bar is full, activation is allowed and the new scene replaces the old one.
TEST_F(LoadingTest, BarShowsAtLeastNineTenthsOfASecondAndActivationWaitsForTheLoad) {
    ASSERT_TRUE(openMenu());
    engine().time().timeScale = 0;  // as when the pause dialog asks for the change
    // A Ref turns false once its object is destroyed, which is how the loop below notices that the
    // menu scene has gone.
    Ref<SceneLoadingMng> screen = &loading();
    Ref<Slider> bar = loading().m_slider.get();
    loading().Func_Change_Scene("Desert");
    EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);

    float elapsed = 0, previous = 0;
    std::shared_ptr<SceneLoad> load;
    bool sawHeldAtReady = false;
    // The three-second limit ends the loop if the scene never changes; the name check after it
    // then reports the failure.
    while (engine().activeSceneName() == "Start" && elapsed < 3) {
        // Taken before the frame runs, so that the end of the loop can tell a load that became
        // ready in this very frame from one that was ready earlier.
        const bool readyBeforeFrame = load && load->progress >= 0.9f;
        frames(1);
        elapsed += kFrame;
        if (!screen) break;  // the new scene took over at the end of this frame
        // The test keeps its own share of the load, so isDone can still be read after the screen
        // that started it is destroyed.
        if (!load) load = screen->pendingLoad();
        const float shown = bar->value();
        EXPECT_GE(shown, previous) << "the bar never goes back";
        previous = shown;
        if (!load) {
            EXPECT_LT(elapsed, 0.9f + 1e-4f) << "the real load starts at 0.9 s";
            // In this stage the bar's value is the elapsed time in seconds: after 27 frames of
            // 1/60 s it shows 0.45. The tolerance covers the rounding from adding up frame times.
            EXPECT_NEAR(shown, elapsed, 1e-4f);
            continue;
        }
        EXPECT_GE(elapsed, 0.9f - 1e-4f);
        // The bar and the permission change together: below full the scene is held back, at full
        // it is ready and let in.
        if (shown < 1.0f) {
            EXPECT_FALSE(load->allowSceneActivation) << "held while the load prepares";
            EXPECT_GE(shown, 0.9f);
        } else {
            EXPECT_GE(load->progress, 0.9f) << "the bar is full only when the scene is ready";
            EXPECT_TRUE(load->allowSceneActivation);
        }
        // Catches the frame in which the load reached 0.9, the mark for ready, while activation
        // was still off. Without it the test could pass with a load that was never held.
        if (load->progress >= 0.9f && !readyBeforeFrame && !load->allowSceneActivation) sawHeldAtReady = true;
    }
    EXPECT_EQ(engine().activeSceneName(), "Desert");
    EXPECT_GE(elapsed, 0.9f);
    EXPECT_TRUE(sawHeldAtReady) << "the ready load waited for the screen to let it in";
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->isDone);
    // The profile must survive the scene change, since the map needs the player's data.
    EXPECT_NE(GameSetting::Instance.get(), nullptr);
}

// Ten frames are about 0.17 s, well inside the 0.9 s before a load exists, so the click has
// nothing to activate. It must not shorten the wait either: at about 0.87 s the menu is still
// open, and at about 1.17 s the map is.
TEST_F(LoadingTest, ClickBeforeTheLoadHasStartedActivatesNothing) {
    ASSERT_TRUE(openMenu());
    loading().Func_Change_Scene("Desert");
    frames(10);
    loading().Click();
    EXPECT_FALSE(loading().pendingLoad());
    seconds(0.7f);
    EXPECT_EQ(engine().activeSceneName(), "Start");
    seconds(0.3f);
    EXPECT_EQ(engine().activeSceneName(), "Desert");
}

TEST_F(LoadingTest, UnknownSceneStaysAndSaysSo) {
    ASSERT_TRUE(openMenu());
    // Clears what start-up may have counted, so that the error found below comes from the unknown
    // scene name. The 1.5 s go well past the 0.9 s at which the load would begin.
    Log::resetCounters();
    loading().Func_Change_Scene("Nowhere");
    seconds(1.5f);
    EXPECT_EQ(engine().activeSceneName(), "Start");
    EXPECT_GE(Log::errorCount(), 1u);
    EXPECT_TRUE(StartCanvas::Instance);
}

// The story is reached through the menu because it needs the profile that the "Start" scene
// creates: the map chosen there is the one loaded when the story ends.
class StoryTest : public MenuTest {
protected:
    // Opens the story scene with this text (or the game's own); returns at the frame before its
    // first frame.
    TypeWriterScript& openStory(std::optional<std::string> story) {
        // Throws because the ASSERT macros return without a value, which a function returning a
        // reference can't do.
        if (!openMenu()) throw std::runtime_error("the menu did not start");
        profile().m_Name_Level_Select = "Desert";
        engine().loadScene("StoryScene");
        frames(1);  // built at the end of this frame
        TypeWriterScript* writer = object("Story").getComponent<TypeWriterScript>();
        if (!writer) throw std::runtime_error("no story");
        // Replaced before the writer's first frame, so the typing begins with this text.
        if (story) writer->m_writerText = *story;
        return *writer;
    }
    Text& typed() { return widget<Text>("Story_Text"); }
};

// Each change of the typed text, by the frame it happened in (counted from opening the story).
struct TypedChange {
    int frame;
    std::string text;
};

// Records each change of the text and compares the gaps in frames. With "a" in frame f, "ab" comes
// at f+2, "abc" at f+4 and the first cursor at f+6. Nine more cursor changes follow, 30 frames
// apart, and the loading picture shows at f+306.
TEST_F(StoryTest, LettersTakeTwoFramesEachThenTheCursorBlinksFiveSecondsThenTheMapLoads) {
    openStory("abc");
    std::vector<TypedChange> changes;
    std::string last;
    int frame = 0, loadingShownAt = -1;
    while (frame < 7 * 60 && engine().activeSceneName() == "StoryScene") {
        frames(1);
        ++frame;
        // Once the map has taken over, the story's text is gone and typed() would end the test, so
        // the loop leaves first.
        if (engine().activeSceneName() != "StoryScene") break;
        const std::string now = typed().text;
        if (now != last) changes.push_back({frame, now});
        last = now;
        if (loadingShownAt < 0 && object("Loading_Image").activeSelf()) loadingShownAt = frame;
    }
    // "a", "ab", "abc", then ten cursor changes half a second apart, ending without the cursor. Each
    // wait ends in the frame its time is reached: a letter every two frames at 60 frames a second,
    // a cursor change every 30 frames.
    ASSERT_EQ(changes.size(), 13u);
    EXPECT_EQ(changes[0].text, "a");
    EXPECT_EQ(changes[1].frame - changes[0].frame, 2);
    EXPECT_EQ(changes[2].frame - changes[1].frame, 2);
    EXPECT_EQ(changes[2].text, "abc");
    EXPECT_EQ(changes[3].frame - changes[2].frame, 2) << "the cursor starts after the last letter's wait";
    for (std::size_t i = 3; i < changes.size(); ++i) {
        // The cursor changes start at index 3, so odd entries have the cursor and even ones don't.
        // The last, index 12, is without it.
        EXPECT_EQ(changes[i].text, i % 2 == 1 ? "abc_" : "abc") << i;
        if (i > 3) {
            EXPECT_EQ(changes[i].frame - changes[i - 1].frame, 30) << i;
        }
    }
    ASSERT_GE(loadingShownAt, 0) << "the loading picture shows when the map starts loading";
    // Ten waits of 30 frames. The tenth cursor change comes after 270 frames, and its own wait
    // must still run out before the load starts.
    EXPECT_EQ(loadingShownAt - changes[3].frame, 300) << "five seconds of cursor";
    seconds(1.0f);
    EXPECT_EQ(engine().activeSceneName(), "Desert") << "the selected map";
}

TEST_F(StoryTest, TheGamesOwnStoryTypesTwoFramesALetterAndLoadsFiveSecondsAfterTheLastLettersWait) {
    const std::string story = openStory(std::nullopt).m_writerText;
    // Counts characters, not bytes: in UTF-8 the bytes that continue a character have 10 as their
    // top two bits and are skipped. A two-byte letter such as é counts once, as it is typed in one
    // step.
    const auto letters = std::count_if(story.begin(), story.end(), [](char c) { return (c & 0xC0) != 0x80; });
    ASSERT_GT(letters, 100);
    int frame = 0, firstLetterAt = -1, lastLetterAt = -1, loadingShownAt = -1;
    while (frame < 20 * 60 && loadingShownAt < 0) {
        frames(1);
        ++frame;
        const std::string& now = typed().text;
        if (firstLetterAt < 0 && !now.empty()) firstLetterAt = frame;
        // Keeps the first match only. The full text shows again whenever the cursor blinks off,
        // and a later frame would spoil the count.
        if (lastLetterAt < 0 && now == story) lastLetterAt = frame;
        if (object("Loading_Image").activeSelf()) loadingShownAt = frame;
    }
    ASSERT_GE(lastLetterAt, 0);
    // There is one gap fewer than there are letters: 101 letters would take 200 frames from the
    // first to the last.
    EXPECT_EQ(lastLetterAt - firstLetterAt, 2 * (letters - 1)) << letters << " letters";
    EXPECT_EQ(loadingShownAt - lastLetterAt, 2 + 300) << "the last letter's wait, then five seconds of cursor";
}

// Removing the cursor takes out all the underscores in the text, not just the last one, so "a_b_"
// becomes "ab". Three letters take six frames: at 0.2 s the first cursor is on, and by 0.7 s it
// has been removed.
TEST_F(StoryTest, UnderscoresInTheStoryGoAtTheFirstCursorRemoval) {
    openStory("a_b");
    seconds(0.2f);
    EXPECT_EQ(typed().text, "a_b_");
    seconds(0.5f);
    EXPECT_EQ(typed().text, "ab");
}

TEST_F(StoryTest, SkipStopsTheTypingAndLoadsTheMap) {
    openStory("a long story that takes a while");
    seconds(0.2f);
    ASSERT_TRUE(tap("Button_Skip"));
    const std::string atSkip = typed().text;
    // The whole text has 31 characters. At two frames a letter about six are typed in 0.2 s, so a
    // shorter text proves that the skip came in the middle of the typing.
    EXPECT_LT(atSkip.size(), 31u);
    seconds(0.5f);
    EXPECT_EQ(typed().text, atSkip) << "no more letters after the skip";
    ASSERT_TRUE(tap("Button_Skip"));  // a second press does not start over
    // The map is due about a second after the first press. Had the second press started the
    // loading again, its 0.9 s would not be over yet and the story would still be open.
    seconds(0.5f);
    EXPECT_EQ(engine().activeSceneName(), "Desert");
}

// Turns the splash back on, which the base fixture leaves out for other tests. The flag is set
// before a test opens the menu.
class SplashTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        splashAlreadyShown = false;
    }
    bool splashShown() {
        // Uses find() and not object(), because a splash that no longer exists counts as not shown
        // instead of ending the test.
        GameObject* splash = find("Splash");
        return splash && splash->activeSelf();
    }
};

// Brackets the four seconds: the splash is still up at 3.8 s and gone at 4.1 s, when the ad
// controller's count goes from 0 to 1. The count staying at 1 on the next opening shows that the
// splash didn't run its course again.
TEST_F(SplashTest, ShownForFourSecondsOncePerRun) {
    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(splashShown());
    EXPECT_FALSE(tap("Button_Guns")) << "the splash covers the menu";
    seconds(3.8f);
    EXPECT_TRUE(splashShown());
    EXPECT_EQ(profile().m_AdsController->count, 0);
    seconds(0.3f);
    EXPECT_FALSE(splashShown());
    EXPECT_EQ(profile().m_AdsController->count, 1);
    EXPECT_TRUE(object("Panel_Tutorial_Offer").activeSelf()) << "the very first start offers the tutorial";
    EXPECT_FALSE(tap("Button_Guns")) << "the offer covers the menu";
    ASSERT_TRUE(tap("Button_Offer_Skip"));
    EXPECT_TRUE(tap("Button_Guns"));

    ASSERT_TRUE(openMenu());  // back to the menu in the same run
    EXPECT_FALSE(splashShown()) << "hidden at once";
    EXPECT_FALSE(object("Panel_Tutorial_Offer").activeSelf()) << "offered once a run";
    EXPECT_EQ(profile().m_AdsController->count, 1);

    // The restart keeps the preference store but begins a new run. So the splash, shown once per
    // run, comes back, while the tutorial offer, made once per player, doesn't.
    restartGame();
    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(splashShown()) << "a new run shows it again";
    seconds(4.1f);
    EXPECT_FALSE(object("Panel_Tutorial_Offer").activeSelf()) << "only the very first start offers the tutorial";
}

TEST_F(LoadingTest, TheTrainingButtonAndTheFirstStartsOfferOpenTheTutorial) {
    // The order matters: both passes share one store, and the offer appears only on the very first
    // start, so its button has to be pressed in the first pass.
    for (const char* button : {"Button_Offer_Train", "Button_Tutorial"}) {  // the first run first
        SCOPED_TRACE(button);
        splashAlreadyShown = std::string(button) == "Button_Tutorial";
        restartGame();
        // Registered after the restart so that it lands on the engine of the new run.
        engine().registerScene("Tutorial", [](Engine& e) { e.createObject("Training yard"); });
        ASSERT_TRUE(openMenu());
        if (!splashAlreadyShown) seconds(4.1f);
        ASSERT_TRUE(tap(button));
        EXPECT_TRUE(menu().m_LoadingPanel->activeSelf());
        seconds(1.5f);
        EXPECT_EQ(engine().activeSceneName(), "Tutorial");
    }
}

// Loads "Start" by hand, since openMenu() runs some frames itself and the splash's first frame has
// to be known exactly. Four seconds at 60 frames a second must give a difference of 240 frames.
TEST_F(SplashTest, GoesInTheFrameItsTimeIsUp) {
    engine().loadScene("Start");
    frames(1);  // the menu is built at the end of this frame; the splash starts in the next
    const int firstFrame = engine().time().frameCount + 1;
    int hiddenAt = -1;
    // Gives up after 300 frames, a second more than the splash needs; hiddenAt then stays at -1
    // and the comparison fails.
    for (int i = 0; i < 300 && hiddenAt < 0; ++i) {
        frames(1);
        if (!splashShown()) hiddenAt = engine().time().frameCount;
    }
    EXPECT_EQ(hiddenAt - firstFrame, static_cast<int>(SplashAds::kShowSeconds * 60));
}

}  // namespace
