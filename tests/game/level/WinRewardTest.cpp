// The win dialog pays the reward it keeps, not what its label says, and doubles it once per win.
#include "LevelFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"

using namespace sl;
using sl::testing::LevelTest;

TEST_F(LevelTest, TheDoubledRewardIsTheKeptRewardPaidOncePerWin) {
    openLevel(1, GameLevel::Easy);
    dialogs().Setup_Dialog_Win(true, 6, 60);
    EXPECT_EQ(dialogs().m_Number_Reward, 60);
    EXPECT_EQ(store.getInt("Money"), 60);
    GameObject* panel = childObject(*dialogs().m_Dialog_Win, 0);
    textOfDescendant(*panel, "Reward_Number")->text = "9999";  // a label is output only
    dialogs().Click_Button_Reward();
    EXPECT_EQ(store.getInt("Money"), 120);
    EXPECT_EQ(text(panel, "Reward_Number"), "120");
    Log::resetCounters();
    dialogs().Click_Button_Reward();  // called again without a new win
    EXPECT_EQ(store.getInt("Money"), 120);
    EXPECT_EQ(Log::errorCount(), 1u);
}
