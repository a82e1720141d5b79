#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TutorialRun.h"

namespace {
const std::string kGame = "click HexaMergeButton\nwait 1.5\nclick PlayButton\nwait 1\n";
}  // namespace

// A fresh data folder. The first play opens the lesson, the block the hand taps is picked up, and
// the lesson is left through the game menu; opened again it starts over, and the run ends there.
// The next play taps where the hand taps, twice: the block moves, merges, and the lesson
// completes. A third play shows no hand and leaves the lesson marked done.
TEST(HexaMergeTutorialEndToEnd, TheLessonRunsUntilPlayedThroughAndNotAfter) {
    TempDir dir;
    RunResult run1 =
        RunLessonScript(dir, "first.txt",
                        "wait 2\nclick AcceptButton\nwait 1\n" + kGame +
                            "click HandCursor\nwait 1\n"  // the lone block picked up
                            "click PauseButton\nwait 0.5\nclick HomeButton\nwait 0.5\nclick BackButton\n"
                            "wait 1.5\n" +
                            kGame + "click HandCursor\nwait 1\nquit\n");
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "HexaMerge"), 1);

    RunResult run2 = RunLessonScript(
        dir, "play.txt", "wait 2\n" + kGame + "click HandCursor\nwait 1\nclick HandCursor\nwait 9\nquit\n");
    ASSERT_EQ(run2.code, 0) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "HexaMerge"), 4);

    // On the third play the hand never shows, so clicking it fails the script.
    RunResult run3 = RunLessonScript(dir, "again.txt", "wait 2\n" + kGame + "click HandCursor\nquit\n");
    EXPECT_NE(run3.code, 0);
    EXPECT_NE(run3.out.find("HandCursor"), std::string::npos) << run3.out;
    EXPECT_EQ(StoredTutorialStep(dir, "HexaMerge"), 4);
}
