// Plays recorded inputs on a board, one by one, as a player on the keys would, and says where the
// rules stopped taking them. The board must stand on a scratch state: a replay's positions are
// stored as any game's, so they must never be the player's own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "progress/ReplayInput.h"
#include "replay/ReplayFile.h"

class BoardShell;
class GameState;

namespace ReplayPlayer {
// Advances the engine by one frame of `seconds`.
using Tick = std::function<void(float seconds)>;

// Runs frames until the board has been at rest for a moment (a chain, a refill, a delayed
// game-over test all played out).
void Settle(BoardShell& board, const Tick& tick);
// Applies `input` and settles; true when the rules took exactly this input.
bool PlayOne(BoardShell& board, const ReplayInput& input, const Tick& tick);
// The board's position as its state stores it, taken at rest (less the history's record of the
// round, which holds wall-clock times).
std::string Position(BoardShell& board);
// What a position must agree on with the round it was recorded from: everything but the best
// score and the count of starts, which belong to the folder it was played in.
uint32_t Check(const GameState& state);

struct Result {
    size_t played = 0;                   // inputs the rules took
    bool complete = false;               // every input taken and the final position agreed
    std::string message;                 // why it stopped, for the player; empty when complete
    std::vector<std::string> positions;  // after each input taken, when asked for
};
Result Play(BoardShell& board, const Replay& replay, const Tick& tick, bool keepPositions);

// The replay of a round that ended with `state` (its seed and inputs).
Replay FromRound(const GameState& state, const std::string& gameId);
}  // namespace ReplayPlayer
