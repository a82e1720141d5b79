#include <gtest/gtest.h>

#include "games/x2blocks/GameState_X2Block.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"
#include "support/TutorialRun.h"

// A fresh data folder: the first play opens the lesson and a tap where the hand shows sends the 2
// up to the 2; the lesson completes with the lesson's points on no score and a new game dealt. The
// second play finds no hand and the lesson still marked done.
TEST(X2BlocksTutorialEndToEnd, TheLessonRunsOnFirstPlayOnly) {
    TempDir dir;
    const std::string game = "click X2BlocksButton\nwait 1.5\nclick PlayButton\nwait 1\n";
    RunResult run1 = RunLessonScript(
        dir, "first.txt", "wait 2\nclick AcceptButton\nwait 1\n" + game + "click HandCursor\nwait 6\nquit\n",
        3);
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "X2Blocks"), 4);
    GameState_X2Block state;
    auto text = StoredPref(dir.path.string(), "X2Blocks");
    ASSERT_TRUE(text && state.FromJsonText(*text, nullptr));
    EXPECT_EQ(state.Score(), 0);
    EXPECT_EQ(state.TopScore(), 0);
    EXPECT_EQ(state.GetField(), std::vector<int64_t>(35, 0)) << "a new game follows the lesson";
    EXPECT_GT(state.ReadyBlockNumber(), 0);

    RunResult run2 = RunLessonScript(dir, "second.txt", "wait 2\n" + game + "click HandCursor\nquit\n", 4);
    EXPECT_NE(run2.code, 0);
    EXPECT_NE(run2.out.find("HandCursor"), std::string::npos) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "X2Blocks"), 4);
}
