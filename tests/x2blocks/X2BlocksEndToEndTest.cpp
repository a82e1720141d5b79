/*
 * Runs the whole program as a separate process, driven by tap scripts, and checks the game it
 * leaves in the preferences file. Both runs share one temporary data folder, which is how the
 * second finds the save of the first. The helpers write the script, start the program with a fixed
 * seed and window size, and parse the stored state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
// Window pixels at 540 x 960: the board's columns are 75 pixels wide around x = 270, and y = 640
// lies in the board's lower rows.
constexpr int kColumnX[] = {120, 195, 270, 345, 420};
// Valid only together with the 540x960 size that Play passes; another size moves the board away
// from these pixels.
constexpr int kTapY = 640;

// Feeds the failure message only. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The X2Blocks state as the preferences file holds it.
bool StoredState(const TempDir& dir, GameState_X2Block& state) {
    // A missing entry ends the test here, before the text is dereferenced.
    auto text = StoredPref(dir.path.string(), "X2Blocks");
    return text && state.FromJsonText(*text, nullptr);
}

RunResult Play(const TempDir& dir, const std::string& script) {
    const std::string file = dir.Write("play.txt", script);
    return RunBrixora("--headless --skip-tutorials --size 540x960 --seed 5 --data-dir '" + dir.path.string() +
                      "' --script '" + file + "'");
}
}  // namespace

TEST(X2BlocksEndToEnd, PlayedFromTheMainMenuByTapsAndResumedAfterARestart) {
    TempDir dir;
    std::string script =
        "wait 2.5\nclick AcceptButton\nwait 0.5\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\nwait "
        "0.5\n";
    // Column 2 becomes "tap 270 640". The 1.2 seconds after each tap let the turn finish, since a
    // tap during a turn may launch nothing.
    for (int column : {2, 0, 4, 2, 1})
        script += "tap " + std::to_string(kColumnX[column]) + " " + std::to_string(kTapY) + "\nwait 1.2\n";
    script += "quit\n";
    RunResult first = Play(dir, script);
    ASSERT_EQ(first.code, 0) << first.out;

    GameState_X2Block state;
    ASSERT_TRUE(StoredState(dir, state)) << ReadFile(dir.File("prefs.json"));
    const std::vector<int64_t> field = state.GetField();
    ASSERT_EQ(field.size(), 35u);
    int blocks = 0;
    int64_t sum = 0;
    for (int64_t v : field) {
        blocks += v > 0;
        sum += v;
    }
    // Merges can shrink five launched blocks to fewer, so only one is certain.
    EXPECT_GE(blocks, 1);
    EXPECT_FALSE(state.IsGameOver());
    EXPECT_GT(state.Score(), 0);
    EXPECT_GE(state.Score(), sum);  // every block on the board was scored when it landed
    EXPECT_GT(state.ReadyBlockNumber(), 0);
    // Cells are stored column by column, seven to a column, so x * 7 is row 0 of column x: 0, 7,
    // 14, 21, 28.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(field[size_t(x) * 7], 0) << "the launch row is empty at rest";

    // A second run opens the saved game untouched.
    RunResult second =
        Play(dir,
             "wait 3\nclick DailyRewardCloseButton\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\nwait "
             "0.5\nquit\n");
    ASSERT_EQ(second.code, 0) << second.out;
    // A fresh object, so nothing read after the first run can make the comparison pass.
    GameState_X2Block resumed;
    ASSERT_TRUE(StoredState(dir, resumed));
    EXPECT_EQ(resumed.GetField(), field);
    EXPECT_EQ(resumed.Score(), state.Score());
    EXPECT_EQ(resumed.ReadyBlockNumber(), state.ReadyBlockNumber());
}
