#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TutorialRun.h"

// A fresh data folder: the first play opens the lesson, the bar is dragged where the hand shows,
// the lesson completes; the second play finds no hand and the lesson still marked done.
TEST(Blocks1010TutorialEndToEnd, TheLessonRunsOnFirstPlayOnly) {
    TempDir dir;
    const std::string game = "click Blocks1010Button\nwait 1.5\nclick PlayButton\nwait 1\n";
    const std::string open = "wait 2\nclick AcceptButton\nwait 1\n" + game;
    const std::string first = dir.Write("first.txt", open +
                                                         "click HandCursor\n"  // the hand is on screen
                                                         "press 270 724\nmove 300 600\nmove 330 500\n"
                                                         "move 385 490\nwait 0.3\nrelease 385 490\n"
                                                         "wait 5\nquit\n");
    RunResult run1 =
        RunBrixora("--headless --seed 3 --data-dir '" + dir.path.string() + "' --script '" + first + "'");
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Blocks1010"), 3);

    // On the second play the hand never shows, so clicking it fails the script.
    const std::string second = dir.Write("second.txt", "wait 2\n" + game + "click HandCursor\nquit\n");
    RunResult run2 =
        RunBrixora("--headless --seed 4 --data-dir '" + dir.path.string() + "' --script '" + second + "'");
    EXPECT_NE(run2.code, 0);
    EXPECT_NE(run2.out.find("HandCursor"), std::string::npos) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "Blocks1010"), 3);
}
