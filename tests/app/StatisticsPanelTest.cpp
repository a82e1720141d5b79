// The statistics panel as a player reaches it with the keys, by the rectangles of its object
// dump at the smallest and the largest window: before the first round a friendly line alone;
// after a few rounds every figure, bar and column inside its place.
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/ScreenDump.h"

namespace {
const std::string kFrame = "StatisticsPanel/Content/Frame";

// X2Blocks played over four rounds, each ended by a restart from the pause panel, then the
// statistics opened from the game's start menu with the keys.
std::string FourRounds() {
    std::string s =
        "click X2BlocksButton\nwait 1.5\nclick PlayButton\nwait 0.5\nkey left\n";  // the key shows the cursor
    for (int round = 0; round < 4; ++round) {
        for (int move = 0; move <= round; ++move)
            s += (move % 2 ? "key left\n" : "") + std::string("key down\nwait 1.2\n");
        s += "click PauseButton\nwait 0.5\nclick RestartButton\nwait 0.5\nclick ConfirmButton\nwait 1.5\n";
    }
    return s +
           "click PauseButton\nwait 0.5\nclick HomeButton\nwait 1\nkey down\nkey right\nkey enter\nwait 1\n";
}

// Every part of the panel that shows lies inside its frame.
void ExpectInsideTheFrame(const Dump& dump, const std::string& where) {
    const auto frame = dump.Rect(kFrame);
    ASSERT_TRUE(frame) << where;
    for (const Json* n : dump.All("")) {
        const std::string path = n->value("path", "");
        if (path.rfind(kFrame + "/", 0) != 0 || path == kFrame + "/Shadow") continue;
        const Box box = Dump::BoxOf(*n);
        if (box.w == 0 || box.h == 0) continue;
        EXPECT_TRUE(box.Inside(*frame)) << where << ": " << path << " " << box << " outside " << *frame;
    }
}

TEST(StatisticsPanel, EmptyAtFirstThenFilledByTheRoundsPlayedAtBothWindowSizes) {
    for (const char* size : {"540x960", "1080x1920"}) {
        TempDir dir;
        const std::string script =
            "wait 2\nclick AcceptButton\nwait 1\n"
            // Tab (a controller's X) to the X2Blocks card's Stats, Enter (A)
            "key tab\nkey tab\nkey enter\nwait 1\ndump " +
            dir.File("empty.json") + "\nkey escape\nwait 0.5\ndump " + dir.File("closed.json") + "\n" +
            FourRounds() + "dump " + dir.File("stats.json") + "\nquit\n";
        RunResult r =
            RunBrixora("--headless --skip-tutorials --seed 4 --size " + std::string(size) + " --data-dir '" +
                       dir.path.string() + "' --script '" + dir.Write("stats.txt", script) + "'");
        ASSERT_EQ(r.code, 0) << r.out;

        const Dump empty(dir.File("empty.json"));
        ASSERT_TRUE(empty.Find("StatisticsPanel/Content")) << size << ": opened by the keys";
        EXPECT_TRUE(empty.Find(kFrame + "/EmptyText")) << size;
        EXPECT_FALSE(empty.Find(kFrame + "/Summary")) << size << ": no zeros before the first round";
        ExpectInsideTheFrame(empty, std::string(size) + " empty");
        EXPECT_FALSE(Dump(dir.File("closed.json")).Find("StatisticsPanel/Content"))
            << size << ": Escape closes it";

        const Dump dump(dir.File("stats.json"));
        ASSERT_TRUE(dump.Find("StatisticsPanel/Content")) << size;
        EXPECT_FALSE(dump.Find(kFrame + "/EmptyText")) << size;
        ExpectInsideTheFrame(dump, size);
        const Json* played = dump.Find("Summary/Played/Value");
        ASSERT_TRUE(played) << size;
        EXPECT_EQ(played->value("text", ""), "4") << size;

        // Six figures side by side, none over another or over the charts and the button.
        std::vector<std::pair<std::string, Box>> parts;
        for (const char* part : {"Played", "Best", "Average", "Median", "Time", "Streak", "ChartWell",
                                 "Pieces/PieceChartWell"}) {
            const auto box = dump.Rect(kFrame + "/Summary/" + part);
            ASSERT_TRUE(box) << size << ": " << part;
            parts.emplace_back(part, *box);
        }
        parts.emplace_back("Close", *dump.Rect("StatisticsCloseButton"));
        // The rounds played keep their replays, a press away.
        const auto replays = dump.Rect("StatisticsReplaysButton");
        ASSERT_TRUE(replays) << size;
        parts.emplace_back("Replays", *replays);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                    << size << ": " << parts[i].first << " and " << parts[j].first;

        // One bar a round inside the chart, the best one marked above it.
        const auto chart = dump.Rect("ChartWell/Chart");
        ASSERT_TRUE(chart) << size;
        const std::vector<const Json*> bars = dump.All("ChartWell/Chart/Bar");
        EXPECT_EQ(bars.size(), 4u) << size;
        for (const Json* bar : bars)
            EXPECT_TRUE(Dump::BoxOf(*bar).Inside(*chart)) << size << " " << Dump::BoxOf(*bar);
        const auto marker = dump.Rect("ChartWell/Chart/BestMarker");
        ASSERT_TRUE(marker) << size;
        EXPECT_TRUE(marker->Inside(*chart)) << size;
        for (const Json* bar : bars) EXPECT_FALSE(marker->Overlaps(Dump::BoxOf(*bar))) << size;

        // X2Blocks ranks its blocks: a column for each highest block reached, inside its chart.
        const auto pieces = dump.Rect("PieceChartWell/PieceChart");
        ASSERT_TRUE(pieces) << size;
        const std::vector<const Json*> columns = dump.All("PieceChart/Column");
        EXPECT_FALSE(columns.empty()) << size;
        for (const Json* c : columns)
            for (const char* part : {"/Bar", "/Value", "/Count"}) {
                const auto box = dump.Rect(c->value("path", "") + part);
                ASSERT_TRUE(box) << size;
                EXPECT_TRUE(box->Inside(*pieces)) << size << ": " << part << " " << *box << " in " << *pieces;
            }
    }
}
}  // namespace
