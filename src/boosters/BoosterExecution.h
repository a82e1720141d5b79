// The common booster execution of every board (the board shell's BoosterExecute forwards here) and
// the pieces a game's own execution can use.
//
// Execution charges the price only when an action really runs: a target of the wrong kind (or
// off the board), a type the shared execution has no action for, an unaffordable price or an
// undo with nothing to undo runs nothing, costs nothing and reports failure.
#pragma once
#include <functional>

#include "board/BoosterType.h"
#include "engine/Math.h"

class Block;
class Component;
class FigureController;
template <typename TGameState>
class BaseGameController;

struct BoosterExecution {
    using Board = BaseGameController<void>;

    // The common execution; true when an action ran. Ignored (false, nothing reported) while an
    // action runs.
    static bool Execute(Board& board, Component* target);

    // Sends a brick's, background cell's or figure slot's taps to the board's targeting (they are
    // ignored there while no booster is armed). The subscription lives as long as the tapped thing.
    static void RouteTaps(Board& board, Block& block);
    static void RouteTaps(Board& board, FigureController& figure);

    // The explosion: the centre cell is emptied at once, the effect plays, and a quarter second
    // later the ring of up to eight neighbours goes; `onComplete` after the effect's second.
    static void AnimateDestroy(Board& board, Cell coords, std::function<void()> onComplete);

    // For a game's own execution: takes the current preset's price; false (nothing taken) when
    // the player cannot pay it.
    static bool Charge();
    // Ends a tap that ran nothing: processing off, failure reported.
    static void Reject(Board& board);
};
