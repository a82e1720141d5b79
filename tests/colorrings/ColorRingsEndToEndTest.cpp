#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "board/ThemeSO.h"
#include "content/ColorRingsContent.h"
#include "engine/Json.h"
#include "games/colorrings/GameState_ColorRings.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
// At 540 x 960 the canvas is drawn at half size (window y grows downwards). The finger is put
// where the lifted piece hangs over cell (x, y).
std::string DragOnto(int x, int y) {
    using namespace ColorRingsContent;
    // Canvas units are halved to window pixels. The tray height counts up from the bottom edge
    // (960), the field centre up from the middle of the window (480), so both are subtracted. Cell
    // (1, 1) is the field's centre: x = 0 lies one cell to its left, and y = 2 one cell higher,
    // which is a smaller window y.
    const float pieceY = 960 - kTrayY / 2;
    const float cellX = 270 + kCellSize / 2 * float(x - 1);
    const float cellY = 480 - (kFieldCentreY + kCellSize * float(y - 1)) / 2;
    std::ostringstream line;
    // The lifted piece hangs kLift above the finger, so the finger ends half that many pixels
    // below the cell.
    line << "drag 270 " << pieceY << ' ' << cellX << ' ' << cellY + kLift / 2 << " 0.4\n"
         << "wait 1\n";
    return line.str();
}

// The menu is dumped before the first click, while its cards are still on screen. There is no
// AcceptButton click here; only the first run's script makes one.
std::string OpenTheGame(const std::string& menuDump) {
    return "wait 2\n"
           "dump " +
           menuDump +
           "\n"
           "click ColorRingsButton\n"
           "wait 1.5\n"
           "click PlayButton\n"
           "wait 1\n";
}

std::optional<std::string> StoredText(const TempDir& dir) {
    return StoredPref(dir.path.string(), "ColorRings");
}

void Index(const Json& node, std::map<std::string, Json>& out);

// Text that does not parse gives an empty map, so the callers' checks for expected paths fail
// instead of the reader. A dump may be one root object or an array of roots.
std::map<std::string, Json> ReadDump(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, Json> objects;
    const auto dump = ParseJson(text.str());
    if (!dump) return objects;
    if (dump->is_array())
        for (const Json& root : *dump) Index(root, objects);
    else
        Index(*dump, objects);
    return objects;
}

// Every object of a dump by path.
void Index(const Json& node, std::map<std::string, Json>& out) {
    // The copy includes the node's whole subtree. If two objects share a path, the one visited
    // later replaces the earlier.
    if (node.contains("path")) out[node["path"].get<std::string>()] = node;
    if (node.contains("children"))
        for (const Json& child : node["children"]) Index(child, out);
}

// Rounds each component to the nearest byte: 0.5 becomes int(128.0), written 80. The buffer fits
// exactly '#', eight digits and the terminator, which holds for components from 0 to 1.
std::string Hex(Color c) {
    char buf[10];
    auto byte = [](float v) { return int(v * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// The colour a ring layer shows for a stored place.
std::string Shown(const ThemeSO& theme, int place) {
    return place < 0 ? "#00000000" : Hex(theme.blockColors.at(size_t(place)));
}
}  // namespace

// Two runs on one data folder: the first opens the game from the main menu and drops pieces on
// every cell in turn until lines have cleared; the second finds the same board, piece and score.
TEST(ColorRingsEndToEnd, APlayedGameComesBackAfterARestartWithItsBoardPieceAndScore) {
    TempDir dir;
    std::string play =
        "wait 2\nclick AcceptButton\nwait 1\nclick ColorRingsButton\nwait 1.5\n"
        "click PlayButton\nwait 1\n";
    for (int round = 0; round < 2; ++round)
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) play += DragOnto(x, y);
    play += "wait 2\nquit\n";
    RunResult first = RunBrixora("--headless --skip-tutorials --seed 5 --data-dir '" + dir.path.string() +
                                 "' --script '" + dir.Write("play.txt", play) + "'");
    ASSERT_EQ(first.code, 0) << first.out;
    const auto text = StoredText(dir);
    ASSERT_TRUE(text) << first.out;

    // The stored record: the base fields, then the board's own, in this order, then the round under way.
    const Json j = Json::parse(*text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"score", "topScore", "field", "nextBricks", "fieldSaves",
                                        "isGameOver", "themeId", "playCount", "rulesSeed", "rulesDraws",
                                        "replayInputs", "saves", "rings", "nextRing", "colors", "round"}));
    GameState_ColorRings played;
    ASSERT_TRUE(played.FromJsonText(*text, nullptr));
    EXPECT_GT(played.Score(), 0);  // at least one line cleared
    EXPECT_FALSE(played.IsGameOver());
    ASSERT_EQ(played.GetRings().size(), 9u);
    ASSERT_EQ(played.GetNextRings().size(), 2u);
    EXPECT_GE(played.Colors(), 3);
    EXPECT_GT(played.Saves().size(), 0u);

    const std::string look = dir.Write(
        "look.txt", OpenTheGame(dir.File("menu.json")) + "dump " + dir.File("dump.json") + "\nquit\n");
    RunResult second = RunBrixora("--headless --skip-tutorials --seed 6 --data-dir '" + dir.path.string() +
                                  "' --script '" + look + "'");
    ASSERT_EQ(second.code, 0) << second.out;
    // The menu card shows the best score.
    bool cardFound = false;
    for (const auto& [path, object] : ReadDump(dir.File("menu.json")))
        if (path.ends_with("/ColorRingsButton/BestScore")) {
            cardFound = true;
            EXPECT_EQ(object["text"], "Best " + std::to_string(played.TopScore()));
        }
    EXPECT_TRUE(cardFound);
    std::map<std::string, Json> objects = ReadDump(dir.File("dump.json"));

    const auto theme = ThemeSO::Load("Themes/ThemeSO_ColorRings");
    ASSERT_TRUE(theme);
    const std::vector<ColorRingState> rings = played.GetRings();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            const std::string cell =
                "ColorRings/Board/Field/Rings " + std::to_string(x) + "," + std::to_string(y);
            const std::vector<int>& places = rings[size_t(x * 3 + y)].states;
            ASSERT_TRUE(objects.count(cell + "/BigRing")) << cell;
            EXPECT_EQ(objects[cell + "/BigRing"]["colour"], Shown(*theme, places[0])) << cell;
            EXPECT_EQ(objects[cell + "/MiddleRing"]["colour"], Shown(*theme, places[1])) << cell;
        }
    const std::string piece = "ColorRings/Tray/NextRingHolder/NextRing/PieceRings";
    ASSERT_TRUE(objects.count(piece + "/BigRing"));
    EXPECT_EQ(objects[piece + "/BigRing"]["colour"], Shown(*theme, played.GetNextRings()[0]));
    EXPECT_EQ(objects[piece + "/MiddleRing"]["colour"], Shown(*theme, played.GetNextRings()[1]));
    EXPECT_EQ(objects["ColorRings/TopBar/Score/Value"]["text"], std::to_string(played.Score()));

    // Looking changed nothing that was stored.
    GameState_ColorRings after;
    ASSERT_TRUE(after.FromJsonText(StoredText(dir).value_or(""), nullptr));
    EXPECT_EQ(after.GetRings(), rings);
    EXPECT_EQ(after.GetNextRings(), played.GetNextRings());
    EXPECT_EQ(after.Score(), played.Score());
}
