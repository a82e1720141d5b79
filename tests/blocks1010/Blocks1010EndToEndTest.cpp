#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "games/blocks1010/Figures1010.h"
#include "games/blocks1010/GameState1010.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
// The Blocks1010 state the app left in the data folder's preferences.
bool ReadState(const TempDir& dir, GameState1010& state) {
    auto text = StoredPref(dir.path.string(), "Blocks1010");
    std::string error;
    return text && state.FromJsonText(*text, &error);
}

int Bricks(const GameState1010& state) {
    int n = 0;
    for (int64_t v : state.GetField()) n += v > 0;
    return n;
}
}  // namespace

// Two runs of the app on one data folder: the first opens the game from the main menu and deals a
// tray; the second resumes it and drags the middle figure onto the board.
TEST(Blocks1010EndToEnd, AGameStartedFromTheMenuResumesAfterARestartAndTakesADraggedFigure) {
    TempDir dir;
    const std::string open = dir.Write("open.txt",
                                       "wait 2\n"
                                       "click AcceptButton\n"
                                       "wait 1\n"
                                       "click Blocks1010Button\n"
                                       "wait 1.5\n"
                                       "click PlayButton\n"
                                       "wait 1\n"
                                       "quit\n");
    RunResult first = RunBrixora("--headless --skip-tutorials --seed 5 --data-dir '" + dir.path.string() +
                                 "' --script '" + open + "'");
    ASSERT_EQ(first.code, 0) << first.out;
    GameState1010 dealt;
    ASSERT_TRUE(ReadState(dir, dealt)) << first.out;
    const std::vector<int> tray = dealt.GetFigures();
    ASSERT_EQ(tray.size(), 3u);
    for (int f : tray) ASSERT_TRUE(Figures1010::IsValidIndex(f)) << f;
    EXPECT_EQ(Bricks(dealt), 0);
    EXPECT_FALSE(dealt.IsGameOver());

    // The middle slot sits under the board's centre; the figure is held above the finger.
    // From the second opening the daily reward opens by itself while it is due.
    const std::string play = dir.Write("play.txt",
                                       "wait 3\n"
                                       "click DailyRewardCloseButton\n"
                                       "click Blocks1010Button\n"
                                       "wait 1.5\n"
                                       "click PlayButton\n"
                                       "wait 1\n"
                                       "drag 270 724 270 450 0.6\n"
                                       "wait 1.5\n"
                                       "quit\n");
    RunResult second = RunBrixora("--headless --skip-tutorials --seed 6 --data-dir '" + dir.path.string() +
                                  "' --script '" + play + "'");
    ASSERT_EQ(second.code, 0) << second.out;
    GameState1010 after;
    ASSERT_TRUE(ReadState(dir, after));
    EXPECT_EQ(Bricks(after), Figures1010::BlockCount(tray[1]));
    EXPECT_EQ(after.Score(), 0);  // placing scores nothing; a lone figure fills no line
    const std::vector<int> refilled = after.GetFigures();
    ASSERT_EQ(refilled.size(), 3u);
    EXPECT_EQ(refilled[0], tray[0]);
    EXPECT_EQ(refilled[2], tray[2]);
    EXPECT_TRUE(Figures1010::IsValidIndex(refilled[1]));
    EXPECT_NE(refilled[1], tray[0]);
    EXPECT_NE(refilled[1], tray[2]);
    EXPECT_EQ(after.GetFigureRotations()[0], dealt.GetFigureRotations()[0]);
    EXPECT_EQ(after.GetFigureIndexes()[2], dealt.GetFigureIndexes()[2]);
}
