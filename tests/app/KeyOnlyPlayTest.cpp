// Each of the three games played from the first start to game over and back to the main menu with
// nothing but keys, as a keyboard or game-controller player would. The games are stored nearly
// lost, the way the app stores them, so the last moves end them whatever the dealt numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "games/blocks1010/GameState1010.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "progress/GameState.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The active objects of a dump by path.
struct Dump {
    Json nodes = Json::array();
    explicit Dump(const std::string& file) {
        if (auto j = ParseJson(ReadFile(file)); j && j->is_array()) nodes = *j;
    }
    const Json* Find(const std::string& suffix) const {
        for (const Json& n : nodes) {
            const std::string path = n.value("path", "");
            if (n.value("active", false) && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return &n;
        }
        return nullptr;
    }
    bool Shows(const std::string& suffix) const { return Find(suffix) != nullptr; }
    // The control the keys' focus ring sits on.
    std::string Focused() const {
        const Json* ring = Find("/FocusRing");
        if (!ring) return "";
        const std::string path = (*ring)["path"];
        const std::string owner = path.substr(0, path.rfind('/'));
        return owner.substr(owner.rfind('/') + 1);
    }
};

void Store(const TempDir& dir, const std::string& key, const std::string& value) {
    Prefs::Load(dir.path.string());
    Prefs::SetString(key, value);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load("");
}

// From the first start: the terms accepted with Enter, then the game's card reached with the
// arrows (`toCard`) and opened, and Play pressed.
std::string OpenByKeys(const std::string& toCard) {
    return "wait 2.5\n"
           "key enter\n"  // Accept has the focus
           "wait 1\n" +
           toCard +
           "key enter\n"  // the game's start menu
           "wait 1.5\n"
           "key enter\n"  // Play
           "wait 1\n";
}

// After the last move: no thanks to the last chance, then Menu on the game-over panel, then Back
// on the game's start menu, each with Escape; a dump at every stop.
std::string CloseByKeys(const TempDir& dir, const std::string& atTheMenu = "") {
    return "wait 2.5\n"
           "dump " +
           dir.File("over.json") +
           "\n"
           "key escape\n"
           "wait 4.5\n"
           "dump " +
           dir.File("result.json") +
           "\n"
           "key escape\n"
           "wait 1.5\n"
           "key escape\n"
           "wait 1\n" +
           atTheMenu + "dump " + dir.File("menu.json") + "\nquit\n";
}

RunResult RunKeys(const TempDir& dir, const std::string& script, const std::string& extra = "") {
    const std::string file = dir.Write("keys.txt", script);
    return RunBrixora("--headless --skip-tutorials --size 540x960 --seed 3 --data-dir '" + dir.path.string() +
                      "' " + extra + " --script '" + file + "'");
}

// What every run shows on its way out: the last-chance panel with the focus on a booster, the
// game-over panel with its score, then the main menu.
void ExpectTheWayBack(const TempDir& dir, const std::string& game, int64_t score) {
    Dump over(dir.File("over.json"));
    ASSERT_TRUE(over.Shows(game + "/LastChancePanel/Content")) << "the game is over";
    EXPECT_EQ(over.Focused().rfind("Booster", 0), 0u) << over.Focused();
    Dump result(dir.File("result.json"));
    ASSERT_TRUE(result.Shows(game + "/GameOverPanel/Content"));
    const Json* shown = result.Find("GameOverPanel/Content/Frame/Score");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value("text", ""), std::to_string(score));
    EXPECT_TRUE(result.Shows("GameOverPanel/Content/Frame/BestScore")) << "the best score is always shown";
    Dump menu(dir.File("menu.json"));
    EXPECT_TRUE(menu.Shows("MainMenu/Content"));
    EXPECT_FALSE(menu.Shows(game + "/Menu_" + game + "/Content"));
    EXPECT_EQ(menu.Focused(), game + "Button") << "the focus is back on the game's card";
}

TEST(KeyOnlyPlay, X2BlocksFromTheTermsToGameOverAndBack) {
    TempDir dir;
    // Every playing cell full but the bottom of the first column, no equal neighbours, a 2 to
    // launch and a 4 after it that fits nowhere.
    const int64_t values[] = {8, 16, 32, 64, 128};
    std::vector<int64_t> field(35, 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 1; y < 7; ++y) field[size_t(x * 7 + y)] = values[(x + 2 * y) % 5];
    field[1] = 0;
    GameState_X2Block state;
    state.SetField(field);
    state.SetScore(600);
    state.SetReadyBlockNumber(2);
    state.SetNextBlockNumber(4);
    Store(dir, "X2Blocks", state.ToJsonText());

    const std::string script = OpenByKeys("") +
                               "key left\n"  // the aim comes from the middle to the first column
                               "key left\n"
                               "key left\n"
                               "key down\n" +  // launch
                               CloseByKeys(dir);
    RunResult r = RunKeys(dir, script);
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectTheWayBack(dir, "X2Blocks", 602);
    EXPECT_EQ(
        Json(ParseJson(ReadFile(dir.File("prefs.json"))).value_or(Json::object()))["TOS_Privacy_Brixora"], 1);
}

TEST(KeyOnlyPlay, Get11BlocksFromTheTermsToGameOverAndBack) {
    TempDir dir;
    // Rows from the top; the only pair is the two 4s in the first column. Merged, they make a 5
    // beside the only other 5, diagonally; what falls in above is at most a 4.
    const int64_t rows[5][5] = {
        {4, 5, 1, 2, 3}, {4, 1, 2, 3, 1}, {1, 2, 3, 1, 2}, {2, 3, 1, 2, 3}, {3, 1, 2, 3, 1},
    };
    std::vector<int64_t> field(25, 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) field[size_t(x * 5 + y)] = rows[4 - y][x];
    GameState state;
    state.SetField(field);
    state.SetScore(900);  // the best, which this game does not beat
    state.SetScore(40);
    Store(dir, "Get11Blocks", state.ToJsonText());

    const std::string script = OpenByKeys("key down\nkey right\n") +  // Get 11 is right of Blocks 1010
                               "key up\n"                             // the cursor from the corner
                               "key up\n"
                               "key up\n"
                               "key enter\n" +  // the two 4s merge
                               CloseByKeys(dir);
    RunResult r = RunKeys(dir, script);
    ASSERT_EQ(r.code, 0) << r.out;
    ExpectTheWayBack(dir, "Get11Blocks", 40 + 8);
}

TEST(KeyOnlyPlay, Blocks1010FromTheTermsToGameOverAndBack) {
    TempDir dir;
    // Holes on every other cell, like the dark squares of a chessboard: only a single block fits
    // anywhere, and one in the tray. What the tray deals in its place fits nowhere but for a 1 in 6
    // chance of another single; the moves go on along the bottom row, where no line fills.
    std::vector<int64_t> field(100, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) field[size_t(x * 10 + y)] = (x + y) % 2 ? 1 + (x + 2 * y) % 4 : 0;
    GameState1010 state;
    state.SetField(field);
    state.SetScore(120);
    state.SetFigures({0, 7, 6}, {2, 3, 4}, {0, 0, 0});
    Store(dir, "Blocks1010", state.ToJsonText());
    // No diamonds: the last chance can be offered, never bought, so keys that arrive after the end
    // buy nothing.
    RunResult encoded = RunBrixora("--encode-save '" + dir.File("data.dat") + "'",
                                   "{\"diamons\": 0, \"gameOpenCount\": 1}\n");
    ASSERT_EQ(encoded.code, 0) << encoded.out;

    std::string moves = "key 1\nkey enter\nwait 0.6\n";
    for (int i = 0; i < 4; ++i) moves += "key right\nkey right\nkey 1\nkey enter\nwait 0.6\n";
    const std::string script =
        "wait 2.5\n"
        "key enter\n"  // the terms
        "wait 0.5\n"
        "key escape\n"  // the daily reward that opened behind them
        "wait 0.5\n" +
        OpenByKeys("key down\n").substr(std::string("wait 2.5\nkey enter\nwait 1\n").size()) + moves +
        CloseByKeys(dir, "key escape\nwait 0.5\n");  // the daily reward greets the menu again
    RunResult r = RunKeys(dir, script);
    ASSERT_EQ(r.code, 0) << r.out;
    Dump over(dir.File("over.json"));
    int placed = 0;
    for (const Json& n : over.nodes) {
        const std::string path = n.value("path", "");
        if (n.value("active", false) && path.rfind("Blocks1010/Board/Field/", 0) == 0 &&
            path.find("Cell") == std::string::npos && std::count(path.begin(), path.end(), '/') == 3)
            ++placed;
    }
    EXPECT_GT(placed, 50) << "at least one single dropped by the keys";
    ExpectTheWayBack(dir, "Blocks1010", 120);  // a drop scores nothing; a tie is no new best
}
}  // namespace
