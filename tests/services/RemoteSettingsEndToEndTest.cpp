// The app against a settings server on this machine: the interstitial interval follows its answer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "support/LoopbackHttpServer.h"
#include "support/Process.h"

namespace {
// An X2Blocks game one launch away from its end (the launch into the first column fills the board).
std::string AlmostLostX2Game() {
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
    return state.ToJsonText();
}

// Whether the dump holds an active object of that name.
bool ActiveInDump(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto tree = ParseJson(text.str());
    if (!tree) return false;
    bool found = false;
    std::function<void(const Json&)> walk = [&](const Json& j) {
        if (j.is_object()) {
            if (j.value("name", "") == name && j.value("active", false)) found = true;
            for (auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (auto& v : j) walk(v);
        }
    };
    walk(*tree);
    return found;
}

// Starts a stored, nearly lost game, loses it, waits until `declineAt` seconds into the run and
// declines the last chance; true when an interstitial then shows.
bool InterstitialAfterDecline(const std::string& settingsUrl, int declineAt) {
    TempDir dir;
    Prefs::Load(dir.path.string());
    Prefs::SetInt("TOS_Privacy_Brixora", 1);
    Prefs::SetString("X2Blocks", AlmostLostX2Game());
    EXPECT_TRUE(Prefs::Flush());
    Prefs::Load("");
    const std::string dump = dir.File("after.json");
    const std::string script = dir.Write("s.txt",
                                         "wait 2.5\nclick X2BlocksButton\nwait 1.5\nclick PlayButton\n"
                                         "wait 1\ntap 102 640\nwait " +
                                             std::to_string(declineAt - 5) +
                                             "\nclick LastChancePanel/Content/Frame/CloseButton\n"
                                             "wait 1.5\ndump " +
                                             dump + "\nquit\n");
    std::string args = "--headless --skip-tutorials --size 540x960 --seed 4 --set net.online=1 --data-dir '" +
                       dir.path.string() + "' --script '" + script + "'";
    if (!settingsUrl.empty()) args += " --set remoteSettings.url=" + settingsUrl;
    RunResult r = RunBrixora(args);
    EXPECT_EQ(r.code, 0) << r.out;
    return ActiveInDump(dump, "HouseAdCloseButton");
}

TEST(RemoteSettingsEndToEnd, AServerAnswering300HoldsTheInterstitialBackUntil300Seconds) {
    LoopbackHttpServer server;
    server.Add("/settings", {200, R"({"TimeIntervalShowAds": 300})"});
    server.Start();
    EXPECT_TRUE(InterstitialAfterDecline("", 200)) << "without the server the default of 120 s applies";
    EXPECT_FALSE(InterstitialAfterDecline(server.Url("/settings"), 200));
    EXPECT_TRUE(InterstitialAfterDecline(server.Url("/settings"), 305));
    EXPECT_GE(server.Requests(), 2);
}
}  // namespace
