#include <gtest/gtest.h>

#include "progress/GameState.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"
#include "support/TutorialRun.h"

// A fresh data folder: the first play opens the lesson and a tap where the hand shows merges the
// three 2s; the lesson completes with the lesson's points on no score. The second play finds no
// hand and the lesson still marked done.
TEST(Get11TutorialEndToEnd, TheLessonRunsOnFirstPlayOnly) {
    TempDir dir;
    const std::string game = "click Get11BlocksButton\nwait 1.5\nclick PlayButton\nwait 1\n";
    RunResult run1 = RunLessonScript(
        dir, "first.txt", "wait 2\nclick AcceptButton\nwait 1\n" + game + "click HandCursor\nwait 6\nquit\n",
        3);
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Get11Blocks"), 4);
    GameState state;
    auto text = StoredPref(dir.path.string(), "Get11Blocks");
    ASSERT_TRUE(text && state.FromJsonText(*text, nullptr));
    EXPECT_EQ(state.Score(), 0);
    EXPECT_EQ(state.TopScore(), 0);
    const std::vector<int64_t> field = state.GetField();
    ASSERT_EQ(field.size(), 25u);
    EXPECT_EQ(field[2 * 5 + 1], 3) << "the three 2s became a 3, which fell one cell";

    RunResult run2 = RunLessonScript(dir, "second.txt", "wait 2\n" + game + "click HandCursor\nquit\n", 4);
    EXPECT_NE(run2.code, 0);
    EXPECT_NE(run2.out.find("HandCursor"), std::string::npos) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Get11Blocks"), 4);
}
