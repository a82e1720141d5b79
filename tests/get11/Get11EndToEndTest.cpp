#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "progress/GameState.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
// Window pixels at 540 x 960: the 5 x 5 board's cells are 95 pixels wide; the centre of cell
// (x, y), y counted from the bottom row, lies at (80 + 95x, 640 - 95y).
constexpr int kCellPx = 95;
constexpr int kLeftX = 80;
constexpr int kBottomY = 640;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool StoredState(const TempDir& dir, GameState& state) {
    auto text = StoredPref(dir.path.string(), "Get11Blocks");
    return text && state.FromJsonText(*text, nullptr);
}

RunResult Play(const TempDir& dir, const std::string& script) {
    const std::string file = dir.Write("play.txt", script);
    return RunBrixora("--headless --skip-tutorials --size 540x960 --seed 11 --data-dir '" +
                      dir.path.string() + "' --script '" + file + "'");
}

// The board as the object dump shows it (index x * 5 + y, as saved): bricks are named after
// their number and placed by their rectangle.
std::vector<int64_t> BoardOnScreen(const std::string& dumpFile) {
    std::vector<int64_t> board(25, 0);
    auto dump = ParseJson(ReadFile(dumpFile));
    if (!dump || !dump->is_array()) return {};
    const std::string prefix = "Get11Blocks/Board/Field/Block ";
    for (const Json& node : *dump) {
        const std::string path = node.value("path", "");
        if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
        if (!node.value("active", false)) continue;
        const Json& r = node["rect"];
        const float cx = r["x"].get<float>() + r["w"].get<float>() / 2;
        const float cy = r["y"].get<float>() + r["h"].get<float>() / 2;
        const int x = int(std::lround((cx - kLeftX) / kCellPx));
        const int y = int(std::lround((kBottomY - cy) / kCellPx));
        if (x < 0 || x >= 5 || y < 0 || y >= 5) return {};
        board[size_t(x) * 5 + y] = std::stoll(path.substr(prefix.size()));
    }
    return board;
}
}  // namespace

TEST(Get11EndToEnd, PlayedFromTheMainMenuByTapsAndResumedAfterARestart) {
    TempDir dir;
    std::string script =
        "wait 3\nclick AcceptButton\nwait 0.5\nclick Get11BlocksButton\nwait 1.5\nclick PlayButton\nwait "
        "0.5\n";
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            script += "tap " + std::to_string(kLeftX + kCellPx * x) + " " +
                      std::to_string(kBottomY - kCellPx * y) + "\nwait 1\n";
    script += "quit\n";
    RunResult first = Play(dir, script);
    ASSERT_EQ(first.code, 0) << first.out;

    GameState state;
    ASSERT_TRUE(StoredState(dir, state)) << ReadFile(dir.File("prefs.json"));
    const std::vector<int64_t> field = state.GetField();
    ASSERT_EQ(field.size(), 25u);
    for (int64_t v : field) EXPECT_GE(v, 1) << "the board is full at rest";
    EXPECT_FALSE(state.IsGameOver());
    EXPECT_GT(state.Score(), 0);
    EXPECT_EQ(state.TopScore(), state.Score());
    // One snapshot per merge, each with a full board and a lower score.
    ASSERT_FALSE(state.FieldSaves().empty());
    for (const GameSave& save : state.FieldSaves()) {
        EXPECT_EQ(save.field.size(), 25u);
        EXPECT_LT(save.score, state.Score());
    }

    // A second run shows the saved board untouched.
    RunResult second = Play(dir,
                            "wait 3\nclick DailyRewardCloseButton\nclick Get11BlocksButton\nwait 1.5\nclick "
                            "PlayButton\nwait 0.5\ndump " +
                                dir.File("tree.json") + "\nquit\n");
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(BoardOnScreen(dir.File("tree.json")), field);
    GameState resumed;
    ASSERT_TRUE(StoredState(dir, resumed));
    EXPECT_EQ(resumed.GetField(), field);
    EXPECT_EQ(resumed.Score(), state.Score());
}
