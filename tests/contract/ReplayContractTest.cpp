// Every board's round, recorded as the rules take it, plays again position for position.
#include <random>

#include "BoardContract.h"
#include "progress/GameState.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "support/ReplayRounds.h"

namespace {
const ReplayPlayer::Tick kTick = [](float dt) { Engine::Instance().Tick(dt); };
using ReplayRounds::HasBooster;
using ReplayRounds::RandomInput;
using ReplayRounds::Try;

}  // namespace

// A round of moves, boosters and (where the board offers it) undo, its positions taken after
// every input the rules took; then, in a fresh data folder, the recorded replay from its file.
TEST_P(BoardContract, ARecordedRoundReplaysEveryPositionAndItsStoredStateByteForByte) {
    C* c = Start();
    ASSERT_TRUE(c && c->State());
    PlayerProgress::Current().SetDiamons(1'000'000);
    const std::vector<Try> plan = {Try::Move,    Try::Move, Try::Move, Try::Booster, Try::Move, Try::Move,
                                   Try::Undo,    Try::Move, Try::Move, Try::Booster, Try::Move, Try::Undo,
                                   Try::Booster, Try::Move, Try::Move, Try::Move};
    std::mt19937 rng(3);
    std::vector<std::string> positions;
    int boosters = 0, undos = 0;
    for (Try what : plan) {
        if (what == Try::Booster && !HasBooster(*c, false)) continue;
        if (what == Try::Undo && !HasBooster(*c, true)) continue;
        for (int tries = 0; tries < 150; ++tries) {
            const size_t before = c->State()->ReplayInputs().size();
            ReplayPlayer::PlayOne(*c, RandomInput(*c, what, rng), kTick);
            if (c->State()->ReplayInputs().size() == before) continue;
            ASSERT_EQ(c->State()->ReplayInputs().size(), before + 1) << "one input, one move";
            positions.push_back(ReplayPlayer::Position(*c));
            boosters += what == Try::Booster;
            undos += what == Try::Undo;
            break;
        }
    }
    ASSERT_GE(positions.size(), 5u);
    if (HasBooster(*c, false)) {
        EXPECT_GE(boosters, 1) << "no booster took";
    }
    if (Row().offersUndo) {
        EXPECT_GE(undos, 1) << "no undo took";
    }
    // The stored state, less the history's record of the round (its times are the wall clock's).
    auto storedBoard = [this] {
        Json j = ParseJson(Prefs::GetString(id)).value_or(Json::object());
        j.erase("round");
        return j.dump();
    };
    const std::string stored = storedBoard();
    const Replay recorded = ReplayPlayer::FromRound(*c->State(), id);
    ASSERT_EQ(recorded.inputs.size(), positions.size());

    std::string error;
    const auto replay = Replay::Decode(recorded.Encode(), &error);
    ASSERT_TRUE(replay) << error;
    TempDir elsewhere;
    C* r = LaunchToReplay(elsewhere.path.string(), replay->seed);
    ASSERT_TRUE(r);
    PlayerProgress::Current().SetDiamons(1'000'000);
    const ReplayPlayer::Result result = ReplayPlayer::Play(*r, *replay, kTick, true);
    EXPECT_TRUE(result.complete) << result.message;
    ASSERT_EQ(result.positions.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        ASSERT_EQ(result.positions[i], positions[i]) << "move " << i + 1;
    EXPECT_EQ(storedBoard(), stored);
}

// A file cut or changed at any byte is refused as damaged; one that reads well but asks for a move
// the position does not allow plays up to it and stops, saying so.
TEST_P(BoardContract, AReplayCutOrAlteredIsRefusedOrStopsWhereTheRulesDisagree) {
    C* c = Start();
    ASSERT_TRUE(c && c->State());
    std::mt19937 rng(5);
    for (int i = 0; i < 3; ++i) ReplayRounds::TakeOne(*c, Try::Move, rng, kTick);
    ASSERT_EQ(c->State()->ReplayInputs().size(), 3u);
    Replay recorded = ReplayPlayer::FromRound(*c->State(), id);
    const std::string bytes = recorded.Encode();
    std::string error;
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_FALSE(Replay::Decode(bytes.substr(0, i), &error)) << "cut at " << i;
        for (uint8_t flip : {0x01, 0x80, 0xff}) {
            std::string altered = bytes;
            altered[i] = char(uint8_t(altered[i]) ^ flip);
            EXPECT_FALSE(Replay::Decode(altered, &error)) << "byte " << i << " ^ " << int(flip);
            EXPECT_FALSE(error.empty());
        }
    }
    // The second move made impossible: off the board.
    recorded.inputs[1] = {ReplayInputKind::Act, 999, 999};
    const auto replay = Replay::Decode(recorded.Encode(), &error);
    ASSERT_TRUE(replay) << error;
    TempDir elsewhere;
    C* r = LaunchToReplay(elsewhere.path.string(), replay->seed);
    ASSERT_TRUE(r);
    const ReplayPlayer::Result result = ReplayPlayer::Play(*r, *replay, kTick, true);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.played, 1u);
    EXPECT_EQ(result.positions.size(), 1u);
    EXPECT_NE(result.message.find("move 2"), std::string::npos) << result.message;
}

// A round stopped by a relaunch draws on where it stopped: played again whole, in one go, it ends
// on the same board.
TEST_P(BoardContract, ARoundResumedAfterARelaunchReplaysAsOneRound) {
    C* c = Start();
    ASSERT_TRUE(c && c->State());
    std::mt19937 rng(11);
    for (int part = 0; part < 2; ++part) {
        if (part) {
            Quit();
            c = Launch(dir.path.string());
            ASSERT_TRUE(c && c->State());
        }
        for (int i = 0; i < 3; ++i) ReplayRounds::TakeOne(*c, Try::Move, rng, kTick);
    }
    ASSERT_GE(c->State()->ReplayInputs().size(), 4u);
    // The count of starts is the folder's: a resume is one more.
    auto withoutStarts = [](const std::string& text) {
        Json j = ParseJson(text).value_or(Json::object());
        j.erase("playCount");
        return j.dump();
    };
    const std::string stored = withoutStarts(ReplayPlayer::Position(*c));
    const Replay replay = ReplayPlayer::FromRound(*c->State(), id);
    TempDir elsewhere;
    C* r = LaunchToReplay(elsewhere.path.string(), replay.seed);
    ASSERT_TRUE(r);
    const ReplayPlayer::Result result = ReplayPlayer::Play(*r, replay, kTick, false);
    EXPECT_TRUE(result.complete) << result.message;
    EXPECT_EQ(withoutStarts(ReplayPlayer::Position(*r)), stored);
}
