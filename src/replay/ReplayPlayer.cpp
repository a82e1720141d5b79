#include "replay/ReplayPlayer.h"

#include <optional>

#include "engine/Crc32.h"
#include "engine/Json.h"
#include "progress/GameState.h"
#include "shell/BoardShell.h"

namespace ReplayPlayer {
namespace {
constexpr float kFrame = 1.f / 60;
// Longer than any chain of one move; a board still busy then is stuck in a loop of its own.
constexpr int kMaxFrames = 60 * 60;
// Quiet frames in a row that count as rest: delayed game-over tests wait less than this.
constexpr int kQuietFrames = 40;
}  // namespace

void Settle(BoardShell& board, const Tick& tick) {
    int quiet = 0;
    for (int i = 0; i < kMaxFrames && quiet < kQuietFrames; ++i) {
        tick(kFrame);
        quiet = board.IsMoveRunning() ? 0 : quiet + 1;
    }
}

bool PlayOne(BoardShell& board, const ReplayInput& input, const Tick& tick) {
    GameState* state = board.State();
    if (!state) return false;
    const size_t before = state->ReplayInputs().size();
    board.ApplyReplayInput(input);
    Settle(board, tick);
    // A booster that found no target is still armed: it was not taken.
    board.OnKeyCancelBooster();
    board.OnKeyPutBack();
    const auto& after = state->ReplayInputs();
    return after.size() == before + 1 && after.back() == input;
}

namespace {
// The state's text without the history's record of the round, whose times are the wall clock's.
std::optional<Json> BoardJson(const GameState& state) {
    auto json = ParseJson(state.ToJsonText());
    if (!json || !json->is_object()) return std::nullopt;
    json->erase("round");
    return json;
}
}  // namespace

std::string Position(BoardShell& board) {
    board.SaveGame();
    const GameState* state = board.State();
    if (!state) return {};
    auto json = BoardJson(*state);
    return json ? json->dump() : std::string();
}

uint32_t Check(const GameState& state) {
    auto json = BoardJson(state);
    if (!json) return 0;
    json->erase("topScore");
    json->erase("playCount");
    // Whether the last chance was still on offer is the viewer's, not the round's.
    json->erase("isGameOver");
    json->erase("lastChance");
    const std::string text = json->dump();
    return Crc32(text.data(), text.size());
}

Result Play(BoardShell& board, const Replay& replay, const Tick& tick, bool keepPositions) {
    Result result;
    Settle(board, tick);
    for (const ReplayInput& input : replay.inputs) {
        if (!PlayOne(board, input, tick)) {
            result.message = "The replay stops agreeing with the game at move " +
                             std::to_string(result.played + 1) + ": the rest is not shown.";
            return result;
        }
        ++result.played;
        if (keepPositions) result.positions.push_back(Position(board));
    }
    const GameState* state = board.State();
    board.SaveGame();
    if (!state || state->Score() != replay.finalScore || Check(*state) != replay.finalCheck) {
        result.message = "The replay's last position does not agree with the game.";
        return result;
    }
    result.complete = true;
    return result;
}

Replay FromRound(const GameState& state, const std::string& gameId) {
    Replay replay;
    replay.gameId = gameId;
    replay.seed = state.RulesSeed();
    replay.finalScore = state.Score();
    replay.finalCheck = Check(state);
    replay.inputs = state.ReplayInputs();
    return replay;
}
}  // namespace ReplayPlayer
