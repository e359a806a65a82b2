// Choosing the map, the level and the difficulty, and starting a level.
#include "MenuFixture.h"

#include "game/level/SceneLoadingMng.h"
#include "game/menu/ChooseLevelsScript.h"
#include "game/menu/StartCanvas.h"
#include "game/profile/GameSetting.h"

using namespace sl;
using sl::testing::MenuTest;

namespace {

// The tint of the map pictures and difficulty buttons that are not chosen; the chosen one is
// white.
const UiColor kGrey100 = UiColor::bytes(100, 100, 100);

class LevelSelectTest : public MenuTest {
protected:
    // Opens the level selection on the factory with this progress and star list.
    void openLevels(int progress, const std::string& stars) {
        // Zero progress and an empty list are not written, so such a test meets a store without
        // the keys, as on a map never played. Both go into the store before openMenu, because the
        // profile and the menu are built there.
        if (progress > 0) store.setInt("Level-Factory", progress);
        if (!stars.empty()) store.setString("Star_Cotain_Level-Factory", stars);
        ASSERT_TRUE(openMenu());
        ASSERT_TRUE(tap("Button_Play"));
        ASSERT_TRUE(object("Panel_Levels").activeSelf());
    }
    ChooseLevelsScript& chooser() { return *menu().m_chooseLevelsScript; }
    // n is the tile's place on the page, 1 to 20, not the level it stands for: on the second page
    // tile 1 shows level 21.
    GameObject& level(int n) { return object("Level_" + std::to_string(n)); }
    bool locked(int n) { return childObject(level(n), "Lock_Image")->activeSelf(); }
    bool starsShown(int n) { return childObject(level(n), "Star")->activeSelf(); }
    int starsEarned(int n) {
        // Counts by sprite, because the three star images exist whether earned or not.
        int earned = 0;
        for (int k = 0; k < 3; ++k)
            if (childObject(*childObject(level(n), "Star"), k)->getComponent<Image>()->sprite == chooser().m_Star_Done)
                ++earned;
        return earned;
    }
    bool difficultyOpen(const char* button) {
        GameObject& o = object(button);
        const bool interactable = o.getComponent<Button>()->interactable();
        // Each call also checks that the button and its lock, child 0, agree. A failed expectation
        // does not stop the test, so the caller still gets the button's state.
        EXPECT_EQ(interactable, !childObject(o, 0)->activeSelf()) << button << ": the lock shows exactly when closed";
        return interactable;
    }
};

TEST_F(LevelSelectTest, NeverPlayedMapOpensLevelOneOnEasyOnly) {
    openLevels(0, "");
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(widget<Button>("Level_1").interactable());
    EXPECT_EQ(widget<Image>("Level_1").sprite, chooser().m_Sprite_Choose);
    EXPECT_FALSE(starsShown(1));
    for (int n = 2; n <= 20; ++n) {
        EXPECT_TRUE(locked(n)) << n;
        EXPECT_FALSE(level(n).getComponent<Button>()->interactable()) << n;
    }
    EXPECT_FALSE(difficultyOpen("Button_Normal"));
    EXPECT_FALSE(difficultyOpen("Button_Hard"));
    EXPECT_TRUE(difficultyOpen("Button_Easy"));
    EXPECT_EQ(profile().m_Number_Levels, 1);
    EXPECT_EQ(chooser().m_startLevelNumber, 1);
}

TEST_F(LevelSelectTest, ProgressFiveShowsStarsUpToFourOpensFiveLocksTheRest) {
    // Progress is the newest open level, so 5 means that levels 1 to 4 are won. The star list has
    // one entry per won level, with level n at index n - 1.
    openLevels(5, "1,2,3,1");
    const int expectedStars[] = {1, 2, 3, 1};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(locked(n)) << n;
        EXPECT_TRUE(starsShown(n)) << n;
        EXPECT_EQ(starsEarned(n), expectedStars[n - 1]) << n;
        EXPECT_EQ(level(n).getComponent<Image>()->sprite, chooser().m_Sprite_Played) << n;
    }
    EXPECT_FALSE(locked(5));
    EXPECT_FALSE(starsShown(5));
    EXPECT_EQ(widget<Image>("Level_5").sprite, chooser().m_Sprite_Choose);
    for (int n = 6; n <= 20; ++n) {
        EXPECT_TRUE(locked(n)) << n;
        EXPECT_FALSE(starsShown(n)) << n;
    }
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(firstTextInChildren(level(n))->text, std::to_string(n));
}

TEST_F(LevelSelectTest, LevelChoicePreselectsTheHardestOpenDifficulty) {
    // A win opens the difficulty after the one it was won on, up to Hard: 1 star gives Normal, 2
    // or 3 give Hard, and no star leaves Easy.
    struct Case {
        int level;
        GameLevel preselected;
        bool normalOpen, hardOpen;
    };
    // Star list 1, 3, 2: level 1 won on Easy, 2 on Hard, 3 on Normal; level 4 is the newest.
    const Case cases[] = {
        {1, GameLevel::Normal, true, false},
        {2, GameLevel::Hard, true, true},
        {3, GameLevel::Hard, true, true},
        {4, GameLevel::Easy, false, false},
    };
    openLevels(4, "1,3,2");
    for (const Case& c : cases) {
        ASSERT_TRUE(tap(level(c.level))) << c.level;
        EXPECT_EQ(profile().m_Number_Levels, c.level);
        EXPECT_EQ(profile().m_Type_LevelGame, c.preselected) << c.level;
        EXPECT_EQ(difficultyOpen("Button_Normal"), c.normalOpen) << c.level;
        EXPECT_EQ(difficultyOpen("Button_Hard"), c.hardOpen) << c.level;
        EXPECT_TRUE(difficultyOpen("Button_Easy"));
        const char* names[] = {"Button_Easy", "Button_Normal", "Button_Hard"};
        // GameLevel counts from Easy as 1 while the names array starts at 0, hence the - 1: Hard
        // is 3 and matches index 2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(widget<Image>(names[i]).color, i == static_cast<int>(c.preselected) - 1 ? UiColor::white() : kGrey100)
                << c.level << " " << names[i];
        EXPECT_EQ(level(c.level).getComponent<Image>()->sprite, chooser().m_Sprite_Choose) << "the chosen level stands out";
        // Compares with a won tile other than the chosen one: level 1, or level 2 when level 1
        // itself is chosen.
        EXPECT_EQ(level(c.level == 1 ? 2 : 1).getComponent<Image>()->sprite, chooser().m_Sprite_Played);
    }
}

TEST_F(LevelSelectTest, DifficultyButtonsChooseAmongTheOpenOnes) {
    openLevels(3, "3,3");
    ASSERT_TRUE(tap(level(1)));
    ASSERT_TRUE(tap("Button_Easy"));
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Easy);
    ASSERT_TRUE(tap("Button_Normal"));
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Normal);
    EXPECT_EQ(widget<Image>("Button_Normal").color, UiColor::white());
    EXPECT_EQ(widget<Image>("Button_Hard").color, kGrey100);

    ASSERT_TRUE(tap(level(3)));  // not won: Easy only
    ASSERT_TRUE(tap("Button_Hard"));  // locked: the press does nothing
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Easy);
}

TEST_F(LevelSelectTest, PagesTurnForwardFreelyAndNotBeforeTheFirst) {
    openLevels(5, "1,2,3,1");
    // Back on the first page must change nothing; a negative page would number the tiles below 1.
    ASSERT_TRUE(tap("Button_Back"));
    EXPECT_EQ(chooser().numberN, 0);
    EXPECT_EQ(firstTextInChildren(level(1))->text, "1");

    ASSERT_TRUE(tap("Button_Next"));
    EXPECT_EQ(chooser().numberN, 1);
    // A tile shows 20 * numberN + i, so page 1 runs from 21 to 40 and page 2 starts at 41. With
    // progress 5 all of page 1 is locked.
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(firstTextInChildren(level(i))->text, std::to_string(20 + i));
        EXPECT_TRUE(locked(i)) << i;
    }
    ASSERT_TRUE(tap("Button_Next"));
    EXPECT_EQ(firstTextInChildren(level(1))->text, "41") << "there is no last page";

    // Two steps back undo the two forward. The pages share the same tiles, so numbers, stars and
    // locks must be set anew: tile 3 was locked as level 23 and now shows the 3 stars of level 3.
    ASSERT_TRUE(tap("Button_Back"));
    ASSERT_TRUE(tap("Button_Back"));
    EXPECT_EQ(firstTextInChildren(level(3))->text, "3");
    EXPECT_EQ(starsEarned(3), 3);
    EXPECT_FALSE(locked(5));
}

TEST_F(LevelSelectTest, LevelTextThatDoesNotParseChoosesLevelOne) {
    openLevels(3, "2,2");
    ASSERT_TRUE(tap(level(2)));
    EXPECT_EQ(profile().m_Number_Levels, 2);
    // The chosen number is read from the tile's text at the press, so changing the text is enough
    // to make it unreadable.
    firstTextInChildren(level(2))->text = "two";
    Log::resetCounters();
    ASSERT_TRUE(tap(level(2)));
    EXPECT_EQ(profile().m_Number_Levels, 1);
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Hard) << "level 1's stars decide";
    EXPECT_EQ(Log::warningCount(), 1u);
}

TEST_F(LevelSelectTest, MapChoiceResetsTheLevelOfAMapNeverPlayed) {
    beforeMenu = [](GameSetting& p) { p.m_Type_LevelGame = GameLevel::Normal; };
    openLevels(5, "1,1,1,1");
    EXPECT_EQ(widget<Image>("Level_Image_1").sprite, chooser().m_Sprite_LevelChoose);
    EXPECT_EQ(widget<Image>("Level_Image_2").sprite, chooser().m_Sprite_Level);
    // Set by hand to a level other than 1, so that the reset can be seen.
    profile().m_Number_Levels = 4;

    ASSERT_TRUE(tap("Level_Image_2"));
    EXPECT_EQ(profile().m_Name_Level_Select, "Desert");
    EXPECT_EQ(profile().m_Number_Levels, 1);
    EXPECT_EQ(profile().m_Type_LevelGame, GameLevel::Normal) << "the map choice leaves the difficulty";
    // Desert lights entry 0 here although its button is Level_Image_2, so the index in this list
    // does not follow the number in the button's name.
    EXPECT_EQ(menu().m_List_Image_Levels[0]->color, UiColor::white());
    EXPECT_EQ(menu().m_List_Image_Levels[1]->color, kGrey100);
    EXPECT_EQ(menu().m_List_Image_Levels[2]->color, kGrey100);
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_FALSE(difficultyOpen("Button_Normal"));
    EXPECT_EQ(widget<Image>("Level_Image_2").sprite, chooser().m_Sprite_LevelChoose);
    EXPECT_EQ(widget<Image>("Level_Image_1").sprite, chooser().m_Sprite_Level);
}

TEST_F(LevelSelectTest, PlayOpensTheSelectionThenTellsTheStoryOnceThenLoadsTheMap) {
    // Starts from a store without progress or a recorded first run, which is what sends the first
    // start to the story instead of the map.
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(profile().m_StartFirst, 0) << "the first run of the game";
    ASSERT_TRUE(tap("Button_Play_Home"));
    EXPECT_TRUE(object("Panel_Levels").activeSelf());
    EXPECT_FALSE(object("Panel_Home").activeSelf());
    EXPECT_FALSE(object("Loading_Panel").activeSelf()) << "the first press only opens the selection";
    EXPECT_EQ(engine().activeSceneName(), "Start");

    ASSERT_TRUE(tap("Button_Start"));
    EXPECT_TRUE(object("Loading_Panel").activeSelf());
    EXPECT_EQ(profile().m_StartFirst, 1);
    // The press shows the loading panel first, so time has to pass before the new scene is active.
    seconds(1.2f);
    EXPECT_EQ(engine().activeSceneName(), "StoryScene");

    // The engine is rebuilt but the store is kept, so the new profile can learn of the first run
    // only from what was saved.
    restartGame();  // "RunFirst" is stored now
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(profile().m_StartFirst, 1);
    ASSERT_TRUE(tap("Button_Play"));
    ASSERT_TRUE(tap("Button_Play"));  // the same button starts once the selection shows
    seconds(1.2f);
    EXPECT_EQ(engine().activeSceneName(), "Level-Factory");
    ASSERT_NE(GameSetting::Instance.get(), nullptr) << "the profile survives the change";
    EXPECT_EQ(profile().m_Number_Levels, 1);
}

}  // namespace
