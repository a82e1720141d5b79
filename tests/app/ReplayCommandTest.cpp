// Replays end to end: a round played by taps is kept, exported and watched with --replay (its exit
// code says how it went), and watching it from the game's list changes nothing stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "replay/ReplayFile.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "support/TempDir.h"

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[e.path().lexically_relative(folder).string()] = ReadAll(e.path().string());
    return out;
}

// Three launches in X2Blocks, then a restart that ends the round; the game's menu is left open.
std::string PlayRound(TempDir& dir) {
    std::string script =
        "wait 2\nclick AcceptButton\nwait 1\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\n"
        "wait 0.5\n";
    for (int x : {270, 120, 420}) script += "tap " + std::to_string(x) + " 640\nwait 1.2\n";
    script += "key escape\nwait 1\nclick RestartButton\nwait 0.5\nclick ConfirmButton\nwait 2\nquit\n";
    const std::string data = dir.File("data");
    RunResult r = RunBrixora("--headless --skip-tutorials --seed 3 --data-dir " + data + " --script " +
                             dir.Write("play.txt", script));
    EXPECT_EQ(r.code, 0) << r.out;
    return data;
}

TEST(ReplayCommand, AKeptRoundIsExportedAndWatchedAndABadFileIsRefused) {
    TempDir dir;
    const std::string data = PlayRound(dir);
    const std::string file = dir.File("round.brxr");
    RunResult exported = RunBrixora("--data-dir " + data + " --export-replay X2Blocks " + file);
    ASSERT_EQ(exported.code, 0) << exported.out;
    const std::string bytes = ReadAll(file);
    ASSERT_TRUE(Replay::Decode(bytes, nullptr));

    RunResult watched = RunBrixora("--headless --replay " + file);
    EXPECT_EQ(watched.code, 0) << watched.out;
    EXPECT_NE(watched.out.find("Played 3 of 3 moves of X2Blocks. The end of the round:"), std::string::npos)
        << watched.out;
    RunResult linked = RunBrixora("--headless --replay-link " + Replay::ToLinkText(bytes));
    EXPECT_EQ(linked.code, 0) << linked.out;

    auto decoded = Replay::Decode(bytes, nullptr);
    Replay unknown = *decoded;
    unknown.gameId = "Tetris";
    Replay wrong = *decoded;
    wrong.inputs[1] = {ReplayInputKind::Act, 77, 0};
    const struct {
        std::string what, bytes;
        int code;
        std::string says;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3), 2, "This replay is damaged or cut short."},
        {"not a replay", "hello", 2, "This is not a replay."},
        {"an unknown game", unknown.Encode(), 2, "a game this version does not have (\"Tetris\")"},
        {"a move the rules refuse", wrong.Encode(), 1, "stops agreeing with the game at move 2"},
    };
    for (const auto& c : cases) {
        RunResult r = RunBrixora("--headless --replay " + dir.Write("case.brxr", c.bytes));
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    }
}

// The list's Watch steps out of the player's folder and back: the folder ends as it does after the
// same visit to the list without watching.
TEST(ReplayCommand, WatchingFromTheListChangesNothingStored) {
    TempDir dir;
    const std::string data = PlayRound(dir);
    ASSERT_TRUE(std::filesystem::exists(data + "/replays.dat"));
    std::map<std::string, std::string> ends[2];
    for (int watch = 0; watch < 2; ++watch) {
        const std::string copy = dir.File("copy" + std::to_string(watch));
        std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
        // A launch after the first offers the day's reward: it is put off, as the player may.
        const std::string open =
            "wait 3\nclick DailyRewardCloseButton\nwait 1\nclick X2BlocksButton\nwait 1.5\n"
            "click Menu_X2Blocks/Content/Frame/StatisticsButton\nwait 1\nclick StatisticsReplaysButton\nwait "
            "1\n";
        std::string script = open;
        if (watch)
            script += "click WatchButton\nwait 8\ndump " + dir.File("viewer.json") +
                      "\nclick Bar/CloseButton\n" + open;
        script += "click ReplayListClose\nwait 0.5\nclick StatisticsCloseButton\nwait 1\nquit\n";
        RunResult r = RunBrixora("--headless --skip-tutorials --seed 3 --data-dir " + copy + " --script " +
                                 dir.Write("watch.txt", script));
        ASSERT_EQ(r.code, 0) << r.out;
        ends[watch] = Files(copy);
        // The times of the run's own reports differ from run to run.
        ends[watch].erase("analytics.jsonl");
    }
    EXPECT_NE(ReadAll(dir.File("viewer.json")).find("Move 3 of 3"), std::string::npos);
    // Watched, not played: the board under the viewer offers no pause panel.
    const Dump viewer(dir.File("viewer.json"));
    int pauses = 0;
    for (const Json& n : viewer.nodes)
        if (Dump::EndsWith(n.value("path", ""), "X2Blocks/TopBar/PauseButton")) {
            ++pauses;
            EXPECT_FALSE(n.value("active", true));
        }
    EXPECT_EQ(pauses, 1);
    ASSERT_EQ(ends[1].size(), ends[0].size());
    for (const auto& [name, bytes] : ends[0]) EXPECT_EQ(ends[1][name], bytes) << name;
}
}  // namespace
