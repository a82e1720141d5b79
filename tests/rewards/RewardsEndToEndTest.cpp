#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "rewards/TimeMethods.h"
#include "support/Process.h"
#include "support/StoredPrefs.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Json Prefs(const TempDir& dir) {
    return ParseJson(ReadFile(dir.File("prefs.json"))).value_or(Json::object());
}

int DiamondsInSave(const TempDir& dir) {
    RunResult r = RunBrixora("--decode-save '" + dir.File("data.dat") + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    auto save = ParseJson(r.out);
    return save && save->contains("diamons") ? (*save)["diamons"].get<int>() : -1;
}

int64_t NowTicks(std::chrono::seconds shift) {
    return DailyRewards::TimeMethods::ToTicks(std::chrono::system_clock::now() + shift);
}

// An X2Blocks game one launch away from its end: every playing cell full but the bottom of the
// first column, no equal neighbours, a 2 to launch and a 4 after it that fits nowhere.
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

TEST(RewardsEndToEnd, TwoDailyClaimsAWatchedAdvertisementAndAnInterstitialAfterTheLastChance) {
    TempDir dir;
    const std::string common =
        "--headless --skip-tutorials --size 540x960 --seed 4 --data-dir '" + dir.path.string() + "' ";

    // First launch: day 1 claimed plainly from the main menu's reward button.
    const std::string first = dir.Write("first.txt",
                                        "wait 2.5\n"
                                        "click AcceptButton\n"
                                        "wait 0.5\n"
                                        "click DailyRewardButton\n"
                                        "wait 0.5\n"
                                        "click NormalClaimButton\n"
                                        "wait 0.8\n"
                                        "click StatusPanel/Content/Frame/OkButton\n"
                                        "wait 3\n"
                                        "click DailyRewardCloseButton\n"
                                        "wait 0.5\n"
                                        "quit\n");
    const int64_t firstClaim = NowTicks(std::chrono::seconds(0));
    RunResult one = RunBrixora(common + "--script '" + first + "'");
    ASSERT_EQ(one.code, 0) << one.out;
    EXPECT_EQ(DiamondsInSave(dir), 5000 + 20);
    Json prefs = Prefs(dir);
    EXPECT_EQ(prefs["DailyRewardCurrentDay"], 2);
    auto saved = DailyRewards::TimeMethods::FromText(prefs["DailyRewardSavedTime"].get<std::string>());
    ASSERT_TRUE(saved);
    EXPECT_NEAR(double(*saved - firstClaim) / 1e7, 0, 60);

    // A day later (the clock moved on by a setting), with a game that is about to end, stored as
    // the app stores a game.
    Prefs::Load(dir.path.string());
    Prefs::SetString("X2Blocks", AlmostLostX2Game());
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load("");
    const std::string second =
        dir.Write("second.txt",
                  // The popup opens by itself on a later opening; the advertisement is ready after the
                  // network's start-up and the manager's 20 s.
                  "wait 25\n"
                  "click AdsClaimButton\n"
                  "wait 1.5\n"
                  "wait 5.5\n"
                  "click HouseAdCollectButton\n"
                  "wait 0.5\n"
                  "click StatusPanel/Content/Frame/OkButton\n"
                  "wait 3\n"
                  "click DailyRewardCloseButton\n"
                  "wait 0.5\n"
                  "click X2BlocksButton\n"
                  "wait 1.5\n"
                  "click PlayButton\n"
                  "wait 1\n"
                  "tap 102 640\n"
                  "wait 2\n"
                  // Past two minutes of the run the declined last chance brings an interstitial.
                  "wait 85\n"
                  "click LastChancePanel/Content/Frame/CloseButton\n"
                  "wait 1.5\n"
                  "click HouseAdCloseButton\n"
                  "wait 1\n"
                  "click GameOverPanel/Content/Frame/MenuHolder/MenuButton\n"
                  "wait 1\n"
                  "quit\n");
    const int64_t secondClaim = NowTicks(std::chrono::hours(24));
    RunResult two =
        RunBrixora(common + "--set clock.offset=86400 --set net.online=1 --script '" + second + "'");
    ASSERT_EQ(two.code, 0) << two.out;
    EXPECT_EQ(DiamondsInSave(dir), 5000 + 20 + 2 * 30);
    prefs = Prefs(dir);
    EXPECT_EQ(prefs["DailyRewardCurrentDay"], 3);
    saved = DailyRewards::TimeMethods::FromText(prefs["DailyRewardSavedTime"].get<std::string>());
    ASSERT_TRUE(saved);
    EXPECT_NEAR(double(*saved - secondClaim) / 1e7, 0, 60);
    GameState_X2Block over;
    auto stored = StoredPref(dir.path.string(), "X2Blocks");
    ASSERT_TRUE(stored);
    ASSERT_TRUE(over.FromJsonText(*stored, nullptr));
    EXPECT_TRUE(over.IsGameOver());
}
}  // namespace
