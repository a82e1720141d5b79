#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Json.h"
#include "engine/Math.h"
#include "games/make10/GameStateMake10.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
constexpr int kSize = 6;

// The Make10 entry of the data folder's preferences, as the app reads it.
std::string StoredText(const TempDir& dir) {
    return StoredPref(dir.path.string(), "Make10").value_or("");
}

bool ReadState(const TempDir& dir, GameStateMake10& state) {
    const std::string text = StoredText(dir);
    std::string error;
    return !text.empty() && state.FromJsonText(text, &error);
}

int64_t At(const std::vector<int64_t>& field, Cell c) {
    return field[size_t(c.x) * kSize + size_t(c.y)];
}

// The cells a bar covers with its first cell (its lowest, leftmost block) at `at`, and the number
// on each: quarter turns stand it up (90, 270) and turn its blocks' order round (180, 270).
std::vector<std::pair<Cell, int>> Placement(float rotation, const std::vector<int>& numbers, Cell at) {
    const int turn = int(std::lround(rotation / 90)) % 4;
    const bool upright = turn % 2 == 1, reversed = turn >= 2;
    const int n = int(numbers.size());
    std::vector<std::pair<Cell, int>> cells;
    for (int k = 0; k < n; ++k)
        cells.push_back({upright ? Cell{at.x, at.y + k} : Cell{at.x + k, at.y},
                         numbers[size_t(reversed ? n - 1 - k : k)]});
    return cells;
}

struct Move {
    int slot = -1;
    Cell at;
    bool merges = false;
};

// A greedy player: a drop that brings a line to exactly ten, else one that keeps every line at
// ten or under and brings a line closest to it.
Move Plan(const GameStateMake10& state) {
    const std::vector<int64_t> field = state.GetField();
    const std::vector<FigureState> bars = state.GetFiguresIndexes();
    const std::vector<float> rotations = state.GetFigureRotations();
    Move best;
    int bestValue = -1000000;
    for (size_t slot = 0; slot < bars.size(); ++slot) {
        if (bars[slot].State.empty()) continue;
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) {
                const auto cells = Placement(rotations[slot], bars[slot].State, {x, y});
                std::vector<int64_t> after = field;
                bool fits = true;
                for (const auto& [c, n] : cells) {
                    if (c.x >= kSize || c.y >= kSize || At(field, c) != 0) fits = false;
                    if (fits) after[size_t(c.x) * kSize + size_t(c.y)] = n;
                }
                if (!fits) continue;
                int value = 0;
                for (const auto& [c, n] : cells) {
                    int64_t row = 0, column = 0;
                    for (int i = 0; i < kSize; ++i) {
                        row += At(after, {i, c.y});
                        column += At(after, {c.x, i});
                    }
                    for (int64_t sum : {row, column}) {
                        if (sum == 10) return {int(slot), {x, y}, true};
                        value += sum > 10 ? -100 * int(sum - 10) : int(sum * sum);
                    }
                }
                if (value > bestValue) {
                    bestValue = value;
                    best = {int(slot), {x, y}, false};
                }
            }
    }
    return best;
}

std::string OpenGame(bool firstRun) {
    std::string s = "wait 2\n";
    if (firstRun) s += "click AcceptButton\nwait 1\n";
    return s + "click Make10Button\nwait 1.5\nclick PlayButton\nwait 1\n";
}

// The keys that pick the bar in `slot` and drop it with its first cell at `at`.
std::string DropKeys(const Move& m) {
    std::string s = "key " + std::to_string(m.slot + 1) + "\n";
    for (int i = 0; i < m.at.x; ++i) s += "key right\n";
    for (int i = 0; i < m.at.y; ++i) s += "key up\n";
    return s + "wait 0.3\nkey enter\n";
}

struct Shown {
    std::map<std::pair<int, int>, int64_t> board;  // cell -> number of the brick on it
    std::vector<std::vector<int>> tray;            // the numbers in each slot, sorted
    std::string score;
};

int64_t NumberOf(const std::string& name) {
    return std::stoll(name.substr(name.find(' ') + 1));
}

// What the player sees, from a dump of the object tree.
Shown ReadDump(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto nodes = ParseJson(text.str());
    Shown shown;
    shown.tray.resize(3);
    if (!nodes || !nodes->is_array()) return shown;
    std::map<std::pair<int, int>, std::pair<int, int>> cellAt;  // rect corner -> cell
    for (const Json& n : *nodes) {
        const std::string path = n.value("path", "");
        if (path.rfind("Make10/Board/Field/Cell ", 0) != 0 || path.find('/', 19) != std::string::npos)
            continue;
        const std::string xy = path.substr(24);
        const int x = std::stoi(xy), y = std::stoi(xy.substr(xy.find(',') + 1));
        cellAt[{n["rect"]["x"].get<int>(), n["rect"]["y"].get<int>()}] = {x, y};
    }
    for (const Json& n : *nodes) {
        const std::string path = n.value("path", "");
        if (!n.value("active", false)) continue;
        if (path.rfind("Make10/Board/Field/Block ", 0) == 0 &&
            std::count(path.begin(), path.end(), '/') == 3) {
            const auto it = cellAt.find({n["rect"]["x"].get<int>(), n["rect"]["y"].get<int>()});
            if (it != cellAt.end()) shown.board[it->second] = NumberOf(n.value("name", ""));
        }
        for (int slot = 0; slot < 3; ++slot) {
            const std::string prefix = "Make10/Tray/Figure" + std::to_string(slot) + "/Block ";
            if (path.rfind(prefix, 0) == 0 && std::count(path.begin(), path.end(), '/') == 3)
                shown.tray[size_t(slot)].push_back(int(NumberOf(n.value("name", ""))));
        }
        if (path == "Make10/TopBar/Score/Value") shown.score = n.value("text", "");
    }
    for (auto& numbers : shown.tray) std::sort(numbers.begin(), numbers.end());
    return shown;
}
}  // namespace

// Runs of the app on one data folder, each dropping one bar by keys, until a line has merged;
// then a run that only opens the game finds the same board, tray and score.
TEST(Make10EndToEnd, PlayedWithKeysUntilALineMergesAndFoundAgainAfterARestart) {
    TempDir dir;
    const std::string args =
        "--headless --skip-tutorials --seed 14 --data-dir '" + dir.path.string() + "' --script '";
    RunResult first = RunBrixora(args + dir.Write("open.txt", OpenGame(true) + "quit\n") + "'");
    ASSERT_EQ(first.code, 0) << first.out;
    GameStateMake10 state;
    ASSERT_TRUE(ReadState(dir, state)) << first.out;

    bool merged = false;
    for (int run = 0; run < 30 && !merged; ++run) {
        const Move move = Plan(state);
        ASSERT_GE(move.slot, 0) << "no bar fits after " << run << " drops";
        const std::vector<int> numbers = state.GetFiguresIndexes()[size_t(move.slot)].State;
        const auto cells = Placement(state.GetFigureRotations()[size_t(move.slot)], numbers, move.at);
        const int64_t before = state.Score();
        const std::string script = dir.Write("play.txt", OpenGame(false) + DropKeys(move) + "wait 3\nquit\n");
        RunResult played = RunBrixora(args + script + "'");
        ASSERT_EQ(played.code, 0) << played.out;
        ASSERT_TRUE(ReadState(dir, state));
        ASSERT_FALSE(state.IsGameOver());
        const int64_t gained = state.Score() - before;
        // One point per block, and ten per merge.
        EXPECT_EQ(gained % 10, int64_t(numbers.size()) % 10) << "run " << run;
        merged = gained >= 10;
        EXPECT_EQ(merged, move.merges) << "run " << run;
        if (!merged) {
            for (const auto& [c, n] : cells) EXPECT_EQ(At(state.GetField(), c), n) << "run " << run;
        }
    }
    ASSERT_TRUE(merged);
    EXPECT_EQ(state.PlayCount() > 1, true);

    // The stored game keeps its fields in order: the base ones, the tray, then the round under way.
    auto stored = ParseJson(StoredText(dir));
    ASSERT_TRUE(stored && stored->is_object());
    std::vector<std::string> keys;
    for (const auto& item : stored->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"score", "topScore", "field", "nextBricks", "fieldSaves",
                                              "isGameOver", "themeId", "playCount", "rulesSeed", "rulesDraws",
                                              "replayInputs", "saves", "figureRotations", "figures",
                                              "figureStates", "round"}));

    const std::string look =
        dir.Write("look.txt", OpenGame(false) + "wait 1\ndump " + dir.File("tree.json") + "\nquit\n");
    RunResult again = RunBrixora(args + look + "'");
    ASSERT_EQ(again.code, 0) << again.out;
    const Shown shown = ReadDump(dir.File("tree.json"));
    std::map<std::pair<int, int>, int64_t> saved;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (const int64_t n = At(state.GetField(), {x, y})) saved[{x, y}] = n;
    EXPECT_EQ(shown.board, saved);
    for (size_t slot = 0; slot < 3; ++slot) {
        std::vector<int> numbers = state.GetFiguresIndexes()[slot].State;
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(shown.tray[slot], numbers) << "slot " << slot;
    }
    EXPECT_EQ(shown.score, std::to_string(state.Score()));
    GameStateMake10 resumed;
    ASSERT_TRUE(ReadState(dir, resumed));
    EXPECT_EQ(resumed.GetField(), state.GetField());
    EXPECT_EQ(resumed.GetFigures(), state.GetFigures());
    EXPECT_EQ(resumed.GetFigureRotations(), state.GetFigureRotations());
    EXPECT_EQ(resumed.Score(), state.Score());
    EXPECT_EQ(resumed.PlayCount(), state.PlayCount() + 1);
}
