// Layouts checked on what the app draws, by the rectangles of its object dump at the window sizes
// players use: an armed booster's banner never hides a target, and the game-over panel lays out
// both of its ends without overlaps or clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "support/Process.h"

namespace {
struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(const Box& o) const {
        return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

// The active objects of a dump.
struct Dump {
    Json nodes = Json::array();
    explicit Dump(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        if (auto j = ParseJson(s.str()); j && j->is_array()) nodes = *j;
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
    static Box BoxOf(const Json& n) {
        const Json& r = n["rect"];
        return {r["x"].get<int>(), r["y"].get<int>(), r["w"].get<int>(), r["h"].get<int>()};
    }
    std::optional<Box> Rect(const std::string& suffix) const {
        const Json* n = Find(suffix);
        return n ? std::optional<Box>(BoxOf(*n)) : std::nullopt;
    }
};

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
}  // namespace
