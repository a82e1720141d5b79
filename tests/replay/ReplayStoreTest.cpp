// The kept rounds: each game's best and last 20, a damaged entry dropped alone, and the file read
// back after a write cut short anywhere.
#include <gtest/gtest.h>

#include "engine/DataFolder.h"
#include "engine/SaveWriter.h"
#include "progress/GameState.h"
#include "replay/ReplayStore.h"
#include "support/TempDir.h"

namespace {
Replay Round(const std::string& game, int64_t score) {
    Replay r;
    r.gameId = game;
    r.seed = uint64_t(score) * 7919;
    r.finalScore = score;
    r.inputs = {{ReplayInputKind::Act, int32_t(score % 5), 0}, {ReplayInputKind::Drop, 1, 2, 3}};
    return r;
}

class ReplayStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(DataFolder::Init(dir.path.string(), &error)) << error;
        ReplayStore::Reset();
    }
    void TearDown() override {
        SaveWriter::WaitIdle();
        ReplayStore::Reset();
    }
    TempDir dir;
};

TEST_F(ReplayStoreTest, EachGameKeepsItsBestAndItsLastTwentyAcrossALaunch) {
    ReplayStore& store = ReplayStore::Instance();
    store.Add(Round("Make10", 900), 1);  // the best, and soon the oldest
    for (int i = 0; i < 30; ++i) store.Add(Round("Make10", 10 + i), 2 + i);
    store.Add(Round("Get11Blocks", 5), 40);
    SaveWriter::WaitIdle();
    ReplayStore::Reset();

    const auto make10 = ReplayStore::Instance().Of("Make10");
    ASSERT_EQ(make10.size(), 21u);
    EXPECT_EQ(make10.front().score, 39) << "newest first";
    EXPECT_EQ(make10[19].score, 20) << "the last twenty";
    EXPECT_TRUE(make10.back().best);
    EXPECT_EQ(make10.back().score, 900);
    EXPECT_EQ(ReplayStore::Instance().Of("Get11Blocks").size(), 1u);
    const auto replay = Replay::Decode(make10.back().bytes, nullptr);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->inputs, Round("Make10", 900).inputs);

    // A better round takes the mark; the old best then ages out like any other.
    ReplayStore::Instance().Add(Round("Make10", 1000), 50);
    const auto now = ReplayStore::Instance().Of("Make10");
    EXPECT_TRUE(now.front().best);
    for (size_t i = 1; i < now.size(); ++i) EXPECT_FALSE(now[i].best);
    EXPECT_EQ(now.size(), 20u);
}

TEST_F(ReplayStoreTest, ADamagedEntryOrACutFileLosesOnlyWhatIsDamaged) {
    ReplayStore& store = ReplayStore::Instance();
    for (int i = 0; i < 3; ++i) store.Add(Round("HexaMerge", 100 + i), i);
    const std::string bytes = store.Encode();
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;  // inside the second entry
    const auto kept = ReplayStore::Decode(flipped);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].score, 100);
    EXPECT_EQ(kept[1].score, 102);
    size_t previous = 0;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        const size_t n = ReplayStore::Decode(bytes.substr(0, cut)).size();
        EXPECT_GE(n, previous) << "cut at " << cut;
        previous = n;
    }
    EXPECT_EQ(previous, 3u);
}

// A saved game keeps its round's seed, draws and inputs; one written before them has none.
TEST(RecordedRound, TheStateKeepsItsRoundAndAnOlderOneHasNone) {
    GameState state;
    state.BeginRecordedRound(12345);
    state.SetRulesDraws(17);
    state.AddReplayInput({ReplayInputKind::Path, 1, 2, 3, 4});
    GameState read;
    ASSERT_TRUE(read.FromJsonText(state.ToJsonText(), nullptr));
    EXPECT_TRUE(read.HasRulesSeed());
    EXPECT_EQ(read.RulesSeed(), 12345u);
    EXPECT_EQ(read.RulesDraws(), 17u);
    EXPECT_EQ(read.ReplayInputs(), state.ReplayInputs());

    GameState older;
    ASSERT_TRUE(older.FromJsonText(R"({"score":4,"field":[1,2]})", nullptr));
    EXPECT_FALSE(older.HasRulesSeed());
    // A damaged recording is dropped; the game it belongs to still loads.
    GameState damaged;
    ASSERT_TRUE(damaged.FromJsonText(
        R"({"score":4,"rulesSeed":5,"rulesDraws":1,"replayInputs":[[9,0,0,0,0]]})", nullptr));
    EXPECT_EQ(damaged.Score(), 4);
    EXPECT_FALSE(damaged.HasRulesSeed());
}
}  // namespace
