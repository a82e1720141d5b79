#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "HexaMergeBoards.h"
#include "engine/Json.h"
#include "progress/GameState.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"
#include "support/TempDir.h"

namespace {
constexpr int kColumns = 5, kRows = 6;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool StoredState(const TempDir& dir, GameState& state) {
    auto text = StoredPref(dir.path.string(), "HexaMerge");
    return text && state.FromJsonText(*text, nullptr);
}

// Puts `state` into the stored preferences in place of the game there: its journal goes, and
// prefs.json holds the whole state, as an older build kept it.
void Store(const TempDir& dir, const GameState& state) {
    auto prefs = ParseJson(ReadFile(dir.File("prefs.json")));
    ASSERT_TRUE(prefs && prefs->is_object());
    (*prefs)["HexaMerge"] = state.ToJsonText();
    std::ofstream(dir.File("prefs.json")) << prefs->dump();
    std::filesystem::remove(dir.File("HexaMerge.journal"));
}

RunResult Play(const TempDir& dir, const std::string& script) {
    const std::string file = dir.Write("play.txt", script);
    return RunBrixora("--headless --skip-tutorials --size 540x960 --seed 15 --data-dir '" +
                      dir.path.string() + "' --script '" + file + "'");
}

struct Screen {
    std::vector<int64_t> field;  // as saved: index x * rows + y
    std::vector<int64_t> next;   // left to right
    std::string bestOnCard;
};

Vec2 Centre(const Json& node) {
    const Json& r = node["rect"];
    return {r["x"].get<float>() + r["w"].get<float>() / 2, r["y"].get<float>() + r["h"].get<float>() / 2};
}

// The board as the object dump shows it: every block sits on the cell background whose centre is
// nearest to its own; the previews are read left to right.
Screen OnScreen(const std::string& dumpFile) {
    Screen screen;
    auto dump = ParseJson(ReadFile(dumpFile));
    if (!dump || !dump->is_array()) return screen;
    std::map<std::pair<int, int>, Vec2> cells;
    std::vector<std::pair<Vec2, int64_t>> blocks, previews;
    const std::string field = "HexaMerge/Board/Field/", holder = "HexaMerge/Next/Holder/";
    for (const Json& node : *dump) {
        const std::string path = node.value("path", "");
        if (!node.value("active", false)) continue;
        if (path.find("HexaMergeButton/") != std::string::npos && path.size() >= 9 &&
            path.compare(path.size() - 9, 9, "BestScore") == 0)
            screen.bestOnCard = node.value("text", "");
        for (const std::string* prefix : {&field, &holder}) {
            if (path.rfind(*prefix, 0) != 0 || path.find('/', prefix->size()) != std::string::npos) continue;
            const std::string name = path.substr(prefix->size());
            if (prefix == &field && name.rfind("Cell ", 0) == 0) {
                int x = 0, y = 0;
                if (std::sscanf(name.c_str(), "Cell %d,%d", &x, &y) == 2) cells[{x, y}] = Centre(node);
            } else if (name.rfind("Block ", 0) == 0) {
                (prefix == &field ? blocks : previews).push_back({Centre(node), std::stoll(name.substr(6))});
            }
        }
    }
    if (cells.size() != size_t(kColumns * kRows)) return screen;
    screen.field.assign(size_t(kColumns * kRows), 0);
    for (const auto& [at, number] : blocks) {
        std::pair<int, int> best{-1, -1};
        float bestDistance = 1e9f;
        for (const auto& [cell, centre] : cells) {
            const float d = std::hypot(centre.x - at.x, centre.y - at.y);
            if (d < bestDistance) best = cell, bestDistance = d;
        }
        if (bestDistance > 2) return {};  // a block between cells: still moving
        screen.field[size_t(best.first) * kRows + size_t(best.second)] = number;
    }
    std::sort(previews.begin(), previews.end(),
              [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    for (const auto& p : previews) screen.next.push_back(p.second);
    return screen;
}

std::vector<int64_t> Saved(const HexaMergeBoards::Rows& rows) {
    const HexaMergeBoards::Numbers n = HexaMergeBoards::Parse(rows);
    std::vector<int64_t> saved;
    for (int x = 0; x < n.Width(); ++x)
        for (int y = 0; y < n.Height(); ++y) saved.push_back(n(x, y));
    return saved;
}

bool IsPreviewNumber(int64_t v) {
    return v == 2 || v == 4 || v == 8 || v == 16;
}
}  // namespace

TEST(HexaMergeEndToEnd, PlayedFromTheMainMenuByTapsAndResumedAfterARestart) {
    TempDir dir;
    // A new game from the main menu: the card opens the board, Play deals it.
    RunResult fresh = Play(dir,
                           "wait 3\nclick AcceptButton\nwait 0.5\nclick HexaMergeButton\nwait 1.5\n"
                           "click PlayButton\nwait 1\nquit\n");
    ASSERT_EQ(fresh.code, 0) << fresh.out;
    GameState dealt;
    ASSERT_TRUE(StoredState(dir, dealt)) << ReadFile(dir.File("prefs.json"));
    std::vector<int64_t> numbers;
    for (int64_t v : dealt.GetField())
        if (v) numbers.push_back(v);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(dealt.GetField().size(), 30u);
    EXPECT_EQ(numbers, (std::vector<int64_t>{2, 4, 8, 16, 32}));
    ASSERT_EQ(dealt.GetNextBricks().size(), 2u);

    // The game continues from a position with a merge in reach: the 4 in the top right corner
    // moved down beside the two 4s in the lower left, then four more moves.
    const HexaMergeBoards::Rows position = {". . . . 4",  ". 32 . . .", ". . . . .",
                                            ". . . 64 .", "4 . . . .",  "4 . . . ."};
    GameState prepared;
    prepared.SetField(Saved(position));
    prepared.SetNextBricks({2, 8});
    Store(dir, prepared);
    RunResult played = Play(dir,
                            "wait 3\nclick DailyRewardCloseButton\nwait 0.5\nclick HexaMergeButton\nwait "
                            "1.5\nclick PlayButton\nwait 0.5\n"
                            "click Cell 4,5\nwait 0.3\nclick Cell 1,0\nwait 4\n"
                            "click Cell 1,4\nwait 0.3\nclick Cell 3,0\nwait 4\n"
                            "click Cell 3,2\nwait 0.3\nclick Cell 0,5\nwait 4\n"
                            "click Cell 1,0\nwait 0.3\nclick Cell 4,3\nwait 4\n"
                            "click Cell 3,0\nwait 0.3\nclick Cell 2,5\nwait 4\n"
                            "dump " +
                                dir.File("played.json") + "\nquit\n");
    ASSERT_EQ(played.code, 0) << played.out;

    GameState state;
    ASSERT_TRUE(StoredState(dir, state));
    const std::vector<int64_t> field = state.GetField();
    ASSERT_EQ(field.size(), 30u);
    EXPECT_FALSE(state.IsGameOver());
    EXPECT_GE(state.Score(), 16);
    EXPECT_EQ(state.TopScore(), state.Score());
    ASSERT_EQ(state.GetNextBricks().size(), 2u);
    for (int64_t v : state.GetNextBricks()) EXPECT_TRUE(IsPreviewNumber(v)) << v;
    // One snapshot per move (a target a preview took meanwhile only moves the selection); the
    // first is the prepared position, the merge made a 16.
    const SaveStack& saves = state.FieldSaves();
    ASSERT_GE(saves.size(), 3u);
    EXPECT_EQ(saves[0].field, Saved(position));
    EXPECT_EQ(saves[0].nextBricks, (std::vector<int64_t>{2, 8}));
    EXPECT_EQ(saves[0].score, 0);
    EXPECT_EQ(saves[1].score, 16);
    for (const GameSave& save : saves) {
        EXPECT_EQ(save.field.size(), 30u);
        EXPECT_EQ(save.nextBricks.size(), 2u);
    }
    const Screen afterPlay = OnScreen(dir.File("played.json"));
    EXPECT_EQ(afterPlay.field, field);
    EXPECT_EQ(afterPlay.next, state.GetNextBricks());

    // A second run shows the same board, previews and score, and the best score on the card.
    RunResult resumed =
        Play(dir, "wait 3\nclick DailyRewardCloseButton\nwait 0.5\ndump " + dir.File("menu.json") +
                      "\nclick HexaMergeButton\nwait 1.5\nclick PlayButton\nwait 0.5\ndump " +
                      dir.File("resumed.json") + "\nquit\n");
    ASSERT_EQ(resumed.code, 0) << resumed.out;
    EXPECT_EQ(OnScreen(dir.File("menu.json")).bestOnCard, "Best " + std::to_string(state.TopScore()));
    const Screen again = OnScreen(dir.File("resumed.json"));
    EXPECT_EQ(again.field, field);
    EXPECT_EQ(again.next, state.GetNextBricks());
    GameState reloaded;
    ASSERT_TRUE(StoredState(dir, reloaded));
    EXPECT_EQ(reloaded.GetField(), field);
    EXPECT_EQ(reloaded.GetNextBricks(), state.GetNextBricks());
    EXPECT_EQ(reloaded.Score(), state.Score());
    EXPECT_EQ(reloaded.FieldSaves().size(), saves.size());
}
