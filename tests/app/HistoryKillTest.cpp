#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "history/RoundHistory.h"
#include "progress/GameState.h"
#include "support/Process.h"

extern char** environ;

namespace {
// The app killed outright while it plays round after round (each ended by a restart) into the
// same data folder: whatever moment the kill comes, the history file holds whole rounds, numbered
// one after another, with at most the one being written cut off; nothing written before is lost,
// and the game's state beside it loads.
TEST(KilledWhilePlayingRounds, TheHistoryKeepsEveryRoundWrittenAndAtMostLosesTheLast) {
    TempDir dir;
    const std::string data = dir.File("data");
    const std::string history = data + "/X2Blocks.history";
    // The terms are accepted once, so every killed run plays the same script from the start.
    RunResult accepted =
        RunBrixora("--headless --skip-tutorials --data-dir '" + data + "' --script '" +
                   dir.Write("accept.txt", "wait 2\nclick AcceptButton\nwait 1\nquit\n") + "'");
    ASSERT_EQ(accepted.code, 0) << accepted.out;
    std::string script = "wait 2\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\nwait 0.5\nkey left\n";
    for (int round = 0; round < 150; ++round) {
        for (int move = 0; move <= round % 4; ++move) script += "key down\nwait 1.2\n";
        script +=
            "click PauseButton\nwait 0.5\nclick RestartButton\nwait 0.5\nclick ConfirmButton\nwait 1.5\n";
    }
    const std::string file = dir.Write("rounds.txt", script);
    const auto sizeOf = [&history] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(history, ec);
        return ec ? uintmax_t(0) : size;
    };
    size_t kept = 0;
    for (int run = 0; run < 8; ++run) {
        const char* argv[] = {BRIXORA_BIN,  "--headless", "--skip-tutorials", "--seed",     "9",
                              "--data-dir", data.c_str(), "--script",         file.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, BRIXORA_BIN, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // Each run lives until it has written a round, however slow the build, then falls a little
        // later each time, so the kills land at different moments of the next round and its write.
        const uintmax_t before = sizeOf();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        bool exited = false;
        while (sizeOf() <= before && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(exited) << "run " << run << " ended before it was killed";
        std::this_thread::sleep_for(std::chrono::milliseconds(11 * run));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);

        const std::string bytes = ReadWholeFile(history).value_or("");
        const RoundHistory::Decoded d = RoundHistory::Decode("X2Blocks", bytes);
        const std::string whole = RoundHistory::Encode("X2Blocks", d.rounds);
        EXPECT_EQ(bytes.compare(0, whole.size(), whole), 0)
            << "run " << run << ": whole rounds, then a cut tail";
        for (size_t i = 0; i < d.rounds.size(); ++i) ASSERT_EQ(d.rounds[i].number, int64_t(i) + 1) << run;
        EXPECT_GE(d.rounds.size(), kept) << "run " << run << " lost rounds written before";
        kept = d.rounds.size();

        Log::Capture log;
        Prefs::Load(data);
        EXPECT_TRUE(log.Lines().empty()) << run;
        if (Prefs::HasKey("X2Blocks")) {
            GameState state;
            std::string error;
            EXPECT_TRUE(state.FromJsonText(Prefs::GetString("X2Blocks"), &error)) << run << ": " << error;
        }
        Prefs::Load("");
    }
    EXPECT_GE(kept, 8u) << "every run writes a round before it is killed";
}
}  // namespace
