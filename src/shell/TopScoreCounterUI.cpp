/*
 * Supplies the current game's top score, or 0 without a game.
 */
#include "shell/TopScoreCounterUI.h"

#include "progress/GameState.h"

int64_t TopScoreCounterUI::Value() const {
    return currentGameState ? currentGameState->TopScore() : 0;
}
