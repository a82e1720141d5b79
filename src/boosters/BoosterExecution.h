// The booster targeting mode and the common booster execution of every board. The board base's
// booster operations forward here; a game that overrides one of them can still call these parts.
//
// Execution charges the price only when an action really runs: a target of the wrong kind (or
// off the board), a type the shared execution has no action for, an unaffordable price or an
// undo with nothing to undo runs nothing, costs nothing and reports failure.
#pragma once
#include "boosters/BoosterType.h"

class Block;
class Component;
class FigureController;
template <typename TGameState>
class BaseGameController;

struct BoosterExecution {
    using Board = BaseGameController<void>;

    // Enters or leaves targeting mode and raises the targets of `type` above the dimmer.
    static void HighlightBoosterTarget(Board& board, BoosterType type, bool active);
    static void HighlightField(Board& board, bool active);
    static void HighlightBlocks(Board& board, bool active);
    // While a booster is armed, hands the tapped thing to the board's (virtual) BoosterExecute.
    static void OnClickHighlightedTarget(Board& board, Component* target);
    // The common execution; true when an action ran. Ignored (false, nothing reported) while an
    // action runs.
    static bool Execute(Board& board, Component* target);

    // Sends a brick's, background cell's or figure slot's taps to the board's targeting (they are
    // ignored there while no booster is armed). The subscription lives as long as the tapped thing.
    static void RouteTaps(Board& board, Block& block);
    static void RouteTaps(Board& board, FigureController& figure);

    // For a game's own execution: takes the current preset's price; false (nothing taken) when
    // the player cannot pay it.
    static bool Charge();
    // Ends a tap that ran nothing: processing off, failure reported.
    static void Reject(Board& board);
};
