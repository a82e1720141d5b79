#include <gtest/gtest.h>

#include <sstream>

#include "content/ColorRingsContent.h"
#include "engine/Prefs.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TutorialRun.h"

namespace {
// At 540 x 960 the canvas is drawn at half size; the finger goes where the lifted piece hangs
// over cell (x, y).
std::string DragOnto(int x, int y) {
    using namespace ColorRingsContent;
    const float pieceY = 960 - kTrayY / 2;
    const float cellX = 270 + kCellSize / 2 * float(x - 1);
    const float cellY = 480 - (kFieldCentreY + kCellSize * float(y - 1)) / 2;
    std::ostringstream line;
    line << "drag 270 " << pieceY << ' ' << cellX << ' ' << cellY + kLift / 2 << " 0.4\n";
    return line.str();
}
}  // namespace

// A fresh data folder: the first play opens the lesson, the ring is dropped where the hand shows,
// the lesson completes; the second play finds no hand and the lesson still marked done.
TEST(ColorRingsTutorialEndToEnd, TheLessonRunsOnFirstPlayOnly) {
    TempDir dir;
    const std::string game = "click ColorRingsButton\nwait 1.5\nclick PlayButton\nwait 1\n";
    const std::string open = "wait 2\nclick AcceptButton\nwait 1\n" + game;
    const std::string first =
        dir.Write("first.txt", open + "click HandCursor\n" + DragOnto(2, 1) + "wait 5\nquit\n");
    RunResult run1 =
        RunBrixora("--headless --seed 3 --data-dir '" + dir.path.string() + "' --script '" + first + "'");
    ASSERT_EQ(run1.code, 0) << run1.out;
    EXPECT_EQ(StoredTutorialStep(dir, "ColorRings"), 4);

    // On the second play the hand never shows, so clicking it fails the script.
    const std::string second = dir.Write("second.txt", "wait 2\n" + game + "click HandCursor\nquit\n");
    RunResult run2 =
        RunBrixora("--headless --seed 4 --data-dir '" + dir.path.string() + "' --script '" + second + "'");
    EXPECT_NE(run2.code, 0);
    EXPECT_NE(run2.out.find("HandCursor"), std::string::npos) << run2.out;
    EXPECT_EQ(StoredTutorialStep(dir, "ColorRings"), 4);
}
