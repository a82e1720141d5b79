// Every board's round, recorded as the rules take it, plays again position for position.
#include <random>

#include "BoardContract.h"
#include "progress/GameState.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {
const ReplayPlayer::Tick kTick = [](float dt) { Engine::Instance().Tick(dt); };

enum class Try { Move, Booster, Undo };

// An input of the asked sort at random cells and slots of the board; the rules take what they
// allow and refuse the rest.
ReplayInput RandomInput(const BoardShell& c, Try what, std::mt19937& rng) {
    auto pick = [&](int n) { return n > 0 ? int(rng() % unsigned(n)) : 0; };
    const Cell size = c.bricksCount;
    const int cx = pick(size.x), cy = pick(size.y), dx = pick(size.x), dy = pick(size.y);
    if (what == Try::Undo) return {ReplayInputKind::Booster, int32_t(BoosterType::Undo), -1, -1};
    if (what == Try::Booster) {
        std::vector<BoosterType> types;
        for (const BoosterPreset& p : c.design.boosterRow.boosterPresets)
            if (p.Type != BoosterType::Undo) types.push_back(p.Type);
        if (types.empty()) return {ReplayInputKind::Booster, int32_t(BoosterType::Undo), -1, -1};
        const BoosterType t = types[size_t(pick(int(types.size())))];
        if (t == BoosterType::Swap) return {ReplayInputKind::Swap, cx, cy, dx, dy};
        if (t == BoosterType::RemoveFigure)
            return {ReplayInputKind::BoosterSlot, int32_t(t), pick(c.KeyTraySize())};
        return {ReplayInputKind::Booster, int32_t(t), cx, cy};
    }
    switch (pick(3)) {
        case 0:
            return {ReplayInputKind::Act, cx, cy};
        case 1:
            return {ReplayInputKind::Drop, pick(c.KeyTraySize()), cx, cy};
        default:
            return {ReplayInputKind::Path, cx, cy, dx, dy};
    }
}

bool HasBooster(const BoardShell& c, bool undo) {
    for (const BoosterPreset& p : c.design.boosterRow.boosterPresets)
        if ((p.Type == BoosterType::Undo) == undo) return true;
    return false;
}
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
    const std::string stored = Prefs::GetString(id);
    const Replay recorded = ReplayPlayer::FromRound(*c->State(), id);
    ASSERT_EQ(recorded.inputs.size(), positions.size());

    std::string error;
    const auto replay = Replay::Decode(recorded.Encode(), &error);
    ASSERT_TRUE(replay) << error;
    Quit();
    TempDir elsewhere;
    BoardShell::SetNextRoundSeed(replay->seed);
    C* r = Launch(elsewhere.path.string());
    ASSERT_TRUE(r);
    PlayerProgress::Current().SetDiamons(1'000'000);
    const ReplayPlayer::Result result = ReplayPlayer::Play(*r, *replay, kTick, true);
    EXPECT_TRUE(result.complete) << result.message;
    ASSERT_EQ(result.positions.size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        ASSERT_EQ(result.positions[i], positions[i]) << "move " << i + 1;
    EXPECT_EQ(Prefs::GetString(id), stored);
}

// A file cut or changed at any byte is refused as damaged; one that reads well but asks for a move
// the position does not allow plays up to it and stops, saying so.
TEST_P(BoardContract, AReplayCutOrAlteredIsRefusedOrStopsWhereTheRulesDisagree) {
    C* c = Start();
    ASSERT_TRUE(c && c->State());
    std::mt19937 rng(5);
    for (int tries = 0; tries < 300 && c->State()->ReplayInputs().size() < 3; ++tries)
        ReplayPlayer::PlayOne(*c, RandomInput(*c, Try::Move, rng), kTick);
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
    Quit();
    TempDir elsewhere;
    BoardShell::SetNextRoundSeed(replay->seed);
    C* r = Launch(elsewhere.path.string());
    ASSERT_TRUE(r);
    const ReplayPlayer::Result result = ReplayPlayer::Play(*r, *replay, kTick, true);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.played, 1u);
    EXPECT_EQ(result.positions.size(), 1u);
    EXPECT_NE(result.message.find("move 2"), std::string::npos) << result.message;
}
