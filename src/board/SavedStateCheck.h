// Checks a stored game state against a game's own rules before the board plays it: the board's
// size and the numbers of its cells, in the state and in every undo snapshot an undo may bring
// back. Used by each game's CheckLoadedState.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "progress/GameState.h"

struct SavedStateCheck {
    using CellRule = std::function<bool(int64_t)>;

    // `cells` is empty (nothing stored yet) or holds columns x rows values that pass `rule`;
    // false with a reason naming `what`.
    static bool Board(const std::vector<int64_t>& cells, Cell size, const CellRule& rule,
                      const std::string& what, std::string* why);
    // The state's board and the board of each of its undo snapshots.
    static bool Boards(const GameState& state, Cell size, const CellRule& rule, std::string* why);
    // Every value passes `rule`.
    static bool Values(const std::vector<int64_t>& values, const CellRule& rule, const std::string& what,
                       std::string* why);
    static bool Fail(std::string* why, const std::string& text);
};
