// Layouts checked on what the app draws, by the rectangles of its object dump at the window sizes
// players use: an armed booster's banner never hides a target, the game-over panel lays out both
// of its ends without overlaps or clipping, and moving pieces keep clear of the labels they pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace {
// Every playing cell full but the bottom of the first column, no equal neighbours: the launched
// 2 ends the game. `best` above 600 makes it a plain end, below it a new best.
std::string AlmostLostX2Game(int64_t best) {
    const int64_t values[] = {8, 16, 32, 64, 128};
    std::vector<int64_t> field(35, 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 1; y < 7; ++y) field[size_t(x * 7 + y)] = values[(x + 2 * y) % 5];
    field[1] = 0;
    GameState_X2Block state;
    state.SetField(field);
    state.SetScore(best);
    state.SetScore(600);
    state.SetReadyBlockNumber(2);
    state.SetNextBlockNumber(4);
    return state.ToJsonText();
}

void Store(const TempDir& dir, const std::string& game) {
    Prefs::Load(dir.path.string());
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    Prefs::SetString("X2Blocks", game);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load("");
}

RunResult RunAt(const TempDir& dir, const std::string& size, const std::string& script) {
    const std::string file = dir.Write("layout.txt", script);
    return RunBrixora("--headless --skip-tutorials --seed 2 --size " + size + " --data-dir '" +
                      dir.path.string() + "' --script '" + file + "'");
}

const char* const kSizes[] = {"540x960", "720x1280", "1080x1920"};

// Opens the stored X2Blocks game from the main menu with the keys.
const char* const kOpenX2 =
    "wait 2\n"
    "key enter\n"  // the X2Blocks card
    "wait 1.5\n"
    "key enter\n"  // Continue
    "wait 1\n";

TEST(Layout, AnArmedBoostersBannerHidesNoTargetAtAnyWindowSize) {
    for (const char* size : kSizes) {
        TempDir dir;
        Store(dir, AlmostLostX2Game(5000));
        // The hammer, reached from the board through the pause button (up, then round to the row).
        RunResult r = RunAt(dir, size,
                            std::string(kOpenX2) + "key up\nkey up\nkey enter\nwait 0.6\ndump " +
                                dir.File("armed.json") + "\nquit\n");
        ASSERT_EQ(r.code, 0) << r.out;
        Dump dump(dir.File("armed.json"));
        const auto banner = dump.Rect("BoosterBlockerPanel/Content/Frame");
        ASSERT_TRUE(banner) << size << ": the hammer is armed";
        int targets = 0;
        for (const Json& n : dump.nodes) {
            const std::string path = n.value("path", "");
            if (!n.value("active", false) || path.rfind("X2Blocks/Board/Field/Block ", 0) != 0 ||
                std::count(path.begin(), path.end(), '/') != 3)
                continue;
            ++targets;
            EXPECT_FALSE(Dump::BoxOf(n).Overlaps(*banner))
                << size << ": " << path << " " << Dump::BoxOf(n) << " under the banner " << *banner;
        }
        EXPECT_EQ(targets, 29) << size << ": every block of the stored board";
    }
}

// Both ends of a game, at every size: the parts of the panel inside its frame and clear of each
// other, the best score shown in both, the ribbon only for a new best.
TEST(Layout, TheGameOverPanelLaysOutBothEndsAtAnyWindowSize) {
    const char* const parts[] = {"Title",
                                 "CrownHolder/Crown",
                                 "ScoreCaption",
                                 "Score",
                                 "BestScore",
                                 "MenuHolder/MenuButton",
                                 "ReplayHolder/ReplayButton"};
    for (bool newBest : {true, false})
        for (const char* size : kSizes) {
            TempDir dir;
            Store(dir, AlmostLostX2Game(newBest ? 0 : 5000));
            RunResult r = RunAt(dir, size,
                                std::string(kOpenX2) +
                                    "key left\nkey left\nkey left\nkey down\n"  // the launch that ends it
                                    "wait 2.5\nkey escape\n"                    // no thanks
                                    "wait 5\ndump " +
                                    dir.File("over.json") + "\nquit\n");
            ASSERT_EQ(r.code, 0) << r.out;
            Dump dump(dir.File("over.json"));
            const std::string where = std::string(size) + (newBest ? " new best" : " plain");
            const auto frame = dump.Rect("GameOverPanel/Content/Frame");
            ASSERT_TRUE(frame) << where;
            std::vector<Box> boxes;
            for (const char* part : parts) {
                const auto box = dump.Rect(std::string("GameOverPanel/Content/Frame/") + part);
                ASSERT_TRUE(box) << where << ": " << part;
                EXPECT_TRUE(box->Inside(*frame)) << where << ": " << part << " " << *box << " in " << *frame;
                boxes.push_back(*box);
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << where << ": " << parts[i] << " " << boxes[i]
                                                              << " and " << parts[j] << " " << boxes[j];
            const auto ribbon = dump.Rect("GameOverPanel/Content/Frame/NewBanner");
            EXPECT_EQ(bool(ribbon), newBest) << where;
            if (ribbon) {
                // It crosses the crown's foot, and keeps clear of the rest.
                for (size_t i = 2; i < boxes.size(); ++i)
                    EXPECT_FALSE(ribbon->Overlaps(boxes[i])) << where << ": the ribbon and " << parts[i];
            }
            const Json* best = dump.Find("GameOverPanel/Content/Frame/BestScore/Value");
            ASSERT_TRUE(best) << where;
            EXPECT_EQ(best->value("text", ""), newBest ? "602" : "5,000") << where;
        }
}

// The launch row's dashed line ends inside the board, and the crown popping up for a new best
// never reaches the title, sampled every quarter second of the panel's animation.
TEST(Layout, TheX2LaunchLineAndTheNewBestCrownStayInTheirPlaceAtAnyWindowSize) {
    constexpr int kSamples = 18;
    for (const char* size : kSizes) {
        TempDir dir;
        Store(dir, AlmostLostX2Game(0));
        std::string script = std::string(kOpenX2) + "dump " + dir.File("board.json") +
                             "\nkey left\nkey left\nkey left\nkey down\nwait 2.5\nkey escape\n";
        for (int i = 0; i < kSamples; ++i)
            script += "wait 0.25\ndump " + dir.File(std::to_string(i) + ".json") + "\n";
        RunResult r = RunAt(dir, size, script + "quit\n");
        ASSERT_EQ(r.code, 0) << r.out;

        Dump board(dir.File("board.json"));
        const auto frame = board.Rect("X2Blocks/Board");
        ASSERT_TRUE(frame) << size;
        const auto dashes = board.All("X2Blocks/Board/Dash");
        ASSERT_FALSE(dashes.empty()) << size;
        for (const Json* dash : dashes)
            EXPECT_TRUE(Dump::BoxOf(*dash).Inside(*frame))
                << size << ": dash " << Dump::BoxOf(*dash) << " in " << *frame;

        int popped = 0;
        for (int i = 0; i < kSamples; ++i) {
            Dump dump(dir.File(std::to_string(i) + ".json"));
            const auto title = dump.Rect("GameOverPanel/Content/Frame/Title");
            const auto crown = dump.Rect("GameOverPanel/Content/Frame/CrownHolder/Crown");
            ASSERT_TRUE(title && crown) << size << " at " << (i + 1) * 0.25 << " s";
            EXPECT_FALSE(crown->Overlaps(*title))
                << size << " at " << (i + 1) * 0.25 << " s: crown " << *crown << ", title " << *title;
            if (crown->h > title->h * 3) ++popped;
        }
        EXPECT_GT(popped, 4) << size << ": the crown's pop was sampled";
    }
}

// The daily reward's turning ray stays between its tile's day and amount, whichever day is current.
TEST(Layout, TheDailyRewardRayKeepsOffItsTilesLabelsAtAnyWindowSize) {
    for (int day : {1, 4, 7})
        for (const char* size : kSizes) {
            TempDir dir;
            Prefs::Load(dir.path.string());
            Prefs::SetInt("TOS_Privacy_Brixora", 1);
            Prefs::SetInt("DailyRewardCurrentDay", day);
            ASSERT_TRUE(Prefs::Flush());
            Prefs::Load("");
            std::string script = "wait 2\nclick DailyRewardButton\nwait 0.6\n";
            for (int i = 0; i < 6; ++i)
                script += "wait 0.35\ndump " + dir.File(std::to_string(i) + ".json") + "\n";
            RunResult r = RunAt(dir, size, script + "quit\n");
            ASSERT_EQ(r.code, 0) << r.out;
            const std::string tile = "DailyRewardPopup/Content/Frame/Days/Day" + std::to_string(day) + "/";
            const std::string where = std::string(size) + " day " + std::to_string(day);
            for (int i = 0; i < 6; ++i) {
                Dump dump(dir.File(std::to_string(i) + ".json"));
                const Json* ray = dump.Find(tile + "LightRay");
                const auto body = dump.Rect(tile + "Body");
                ASSERT_TRUE(ray && body) << where << ": the current day's ray shows";
                const Disc disc = Dump::DiscOf(*ray);
                for (const char* label : {"DayNumber", "Amount"}) {
                    const auto box = dump.Rect(tile + label);
                    ASSERT_TRUE(box) << where << ": " << label;
                    EXPECT_TRUE(disc.Clear(*box)) << where << ": the ray (" << disc.cx << "," << disc.cy
                                                  << " r " << disc.r << ") over " << label << " " << *box;
                }
                const Box around{int(disc.cx - disc.r), int(disc.cy - disc.r), int(2 * disc.r),
                                 int(2 * disc.r)};
                EXPECT_TRUE(around.Inside(*body)) << where;
            }
        }
}

// A ColorRings game whose next ring, dropped on the empty lower-left place, completes the bottom
// row and the left column in colour 0: two lines at once.
std::string TwoLinesColorRingsGame() {
    Json rings = Json::array();
    for (int i = 0; i < 9; ++i) {
        const bool zero = i == 1 || i == 2 || i == 3 || i == 6;
        rings.push_back({{"states", {zero ? 0 : -1, -1}}});
    }
    Json game = {{"score", 0}, {"rings", rings}, {"nextRing", {0, -1}}, {"colors", 3}};
    return game.dump();
}

// Floating words keep to the board only while they rise: sampled every quarter second, one that
// still lies over a cell later than its rise after it came is a fault. Each shows on a backing.
void ExpectFloatersLeaveTheCells(const std::vector<std::string>& dumps, const std::string& where,
                                 std::vector<std::string> mustShow) {
    constexpr double kStep = 0.25, kRise = 1.4;
    const struct Floater {
        const char* root;
        const char* backing;
    } floaters[] = {{"VfxLayer/InformationText", "VfxLayer/InformationText/Backing"},
                    {"VfxLayer/DiamonVFX", "VfxLayer/DiamonVFX/Pill"}};
    std::vector<double> since(std::size(floaters), -1);
    for (size_t i = 0; i < dumps.size(); ++i) {
        Dump dump(dumps[i]);
        const double t = double(i + 1) * kStep;
        std::vector<Box> cells;
        for (const Json* cell : dump.All("/Face"))
            if (cell->value("path", "").find("/Board/Field/Tile ") != std::string::npos)
                cells.push_back(Dump::BoxOf(*cell));
        ASSERT_EQ(cells.size(), 9u) << where;
        for (size_t f = 0; f < std::size(floaters); ++f) {
            const Json* root = dump.Find(floaters[f].root);
            if (!root || root->value("path", "") != floaters[f].root) {
                since[f] = -1;
                continue;
            }
            if (since[f] < 0) since[f] = t;
            const Json* backing = dump.Find(floaters[f].backing);
            ASSERT_TRUE(backing) << where << ": " << floaters[f].root << " has its backing";
            EXPECT_GE(std::stoi(backing->value("colour", "#00000000").substr(7, 2), nullptr, 16), 0xCC)
                << where;
            if (const Json* text = dump.Find(std::string(floaters[f].root) + "/Content"))
                std::erase(mustShow, text->value("text", ""));
            if (const Json* count = dump.Find(std::string(floaters[f].root) + "/Count"))
                std::erase(mustShow, count->value("text", ""));
            const Box box = Dump::BoxOf(*backing);
            for (const Box& cell : cells) {
                if (!box.Overlaps(cell)) continue;
                EXPECT_LE(t - since[f], kRise + kStep) << where << " at " << t << " s: " << floaters[f].root
                                                       << " " << box << " still over the cell " << cell;
            }
        }
    }
    EXPECT_TRUE(mustShow.empty()) << where << ": never shown: " << (mustShow.empty() ? "" : mustShow.front());
}

std::string Samples(const TempDir& dir, const std::string& name, int count, std::vector<std::string>& files) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        files.push_back(dir.File(name + std::to_string(i) + ".json"));
        script += "wait 0.25\ndump " + files.back() + "\n";
    }
    return script;
}

TEST(Layout, FloatingWordsReadOnABackingAndLeaveTheCellsWhenTheirRiseEndsAtAnyWindowSize) {
    for (const char* size : kSizes) {
        // A two-line clear: "2 Lines" and the "+2" diamonds over the board.
        TempDir dir;
        Prefs::Load(dir.path.string());
        Prefs::SetInt("TOS_Privacy_Brixora", 1);
        Prefs::SetString("ColorRings", TwoLinesColorRingsGame());
        ASSERT_TRUE(Prefs::Flush());
        Prefs::Load("");
        std::vector<std::string> lines;
        const std::string open = "wait 2\nclick ColorRingsButton\nwait 1.5\nclick PlayButton\nwait 1\n";
        RunResult r =
            RunAt(dir, size, open + "key 1\nkey enter\n" + Samples(dir, "lines", 20, lines) + "quit\n");
        ASSERT_EQ(r.code, 0) << r.out;
        ExpectFloatersLeaveTheCells(lines, std::string(size) + " two lines", {"2 Lines", "+2"});

        // A booster the player cannot pay for, pressed with a ring on the board.
        TempDir poor;
        Prefs::Load(poor.path.string());
        Prefs::SetInt("TOS_Privacy_Brixora", 1);
        ASSERT_TRUE(Prefs::Flush());
        Prefs::Load("");
        ASSERT_EQ(RunBrixora("--encode-save '" + poor.File("data.dat") + "'",
                             R"({"diamons": 0, "gameOpenCount": 1})")
                      .code,
                  0);
        std::vector<std::string> said;
        r = RunAt(poor, size,
                  open + "key 1\nkey enter\nwait 1.5\nclick BoosterClearBlock\n" +
                      Samples(poor, "said", 10, said) + "quit\n");
        ASSERT_EQ(r.code, 0) << r.out;
        ExpectFloatersLeaveTheCells(said, std::string(size) + " not enough diamonds",
                                    {"Not enough diamonds\nWatch an ad or claim the daily gift"});
    }
}
}  // namespace
