#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PrefsDocument.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "progress/SaveFileDaveHandler.h"
#include "support/Process.h"

extern char** environ;

namespace {
// The app killed outright (kill -9) while it plays and saves as fast as it can: whatever moment
// the kill comes, the data folder loads, and what it holds is a state the game saved.
TEST(KilledWhileSaving, EveryKillLeavesALoadableDataFolder) {
    TempDir dir;
    std::string script = "wait 2\nclick Get11BlocksButton\nwait 1.5\nclick PlayButton\nwait 0.5\n";
    for (int i = 0; i < 200; ++i) script += "monkey 5\nframes 2\n";
    const std::string file = dir.Write("play.txt", script);
    const std::string data = dir.File("data");
    for (int run = 0; run < 6; ++run) {
        const char* argv[] = {BRIXORA_BIN,  "--headless", "--skip-tutorials", "--seed",     "9",
                              "--data-dir", data.c_str(), "--script",         file.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, BRIXORA_BIN, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // From the menu to the middle of play, a different moment each run.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + 250 * run));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        Log::Capture log;
        Prefs::Load(data);
        EXPECT_TRUE(log.Lines().empty())
            << "run " << run << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
        if (Prefs::HasKey("Get11Blocks")) {
            GameState state;
            std::string error;
            EXPECT_TRUE(state.FromJsonText(Prefs::GetString("Get11Blocks"), &error)) << run << ": " << error;
        }
        if (auto bytes = ReadWholeFile(data + "/data.dat")) {
            std::string error;
            EXPECT_TRUE(SaveFileDaveHandler::Decode(*bytes, true, &error)) << run << ": " << error;
        }
        // The copies kept beside the files are whole saves too, ready for a rollback.
        if (auto bytes = ReadWholeFile(data + "/prefs.json.bak")) {
            auto root = ParseJson(*bytes);
            EXPECT_TRUE(root && root->is_object()) << run << ": prefs.json.bak";
        }
        // A kill before the app made its folder (a slow start, as under the sanitizers) leaves nothing.
        const bool made = std::filesystem::is_directory(data);
        for (const auto& entry :
             made ? std::filesystem::directory_iterator(data) : std::filesystem::directory_iterator()) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 12 || name.compare(name.size() - 12, 12, ".journal.bak") != 0) continue;
            PrefsDocument doc;
            size_t valid = 0;
            auto bytes = ReadWholeFile(entry.path().string());
            EXPECT_TRUE(bytes && PrefsDocument::Replay(*bytes, doc, &valid)) << run << ": " << name;
        }
        Prefs::Load("");
    }
    EXPECT_TRUE(std::filesystem::is_directory(data)) << "no run lived long enough to save";
}
}  // namespace
