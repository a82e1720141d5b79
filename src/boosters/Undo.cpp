/*
 * Runs onComplete before saving, so whatever it changes in the state is saved too; both steps
 * happen even when nothing was undone.
 */
#include "boosters/Undo.h"

#include "progress/GameState.h"
#include "progress/PlayerProgress.h"

bool Undo::Execute(GameState& gameState, const std::function<void()>& onComplete) {
    const bool succeeded = gameState.UndoGameState();
    if (onComplete) onComplete();
    PlayerProgress& progress = PlayerProgress::Current();
    progress.SaveGameState(progress.CurrentGameId());
    progress.SaveDataToFile();
    return succeeded;
}
