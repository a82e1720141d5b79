#include "games/hexamerge/TutorialStep_HexaMerge_PlayOn.h"

#include "games/hexamerge/GameControllerHexagonal.h"

namespace Vantrel {

namespace {
bool Busy() {
    const GameControllerHexagonal* board = GameControllerHexagonal::Instance();
    return board && (board->isAnimating || board->IsTurnRunning() || board->isProcessingBooster);
}
}  // namespace

void TutorialStep_HexaMerge_PlayOn::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    StartCoroutine(ClearThenEnd(Ref<TutorialStep_HexaMerge_PlayOn>(this)));
}

// A move still under way (previews dropping) finishes first: clearing under it would let its last
// drop land on the new board.
Routine TutorialStep_HexaMerge_PlayOn::ClearThenEnd(Ref<TutorialStep_HexaMerge_PlayOn> self) {
    while (self && Busy()) co_await WaitForSeconds{0.1f};
    if (!self || !self->IsRunning()) co_return;
    if (GameControllerHexagonal* board = GameControllerHexagonal::Instance()) board->ClearAllBlocks();
    co_await WaitForSeconds{1};
    while (self && Busy()) co_await WaitForSeconds{0.1f};
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_HexaMerge_PlayOn::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_HexaMerge_PlayOn::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    GameControllerHexagonal* board = GameControllerHexagonal::Instance();
    if (board) {
        if (gameObject()->name.find('6') != std::string::npos) board->ShowUnNeedUiInTutorial(true);
        board->ClearField();
        board->OnClearGame();
        if (board->gameState) {
            // The lesson's merge scored points and left an undo snapshot of its board.
            board->gameState->SetScore(0);
            board->gameState->SetIsGameOver(false);
            board->gameState->ClearSave();
        }
        board->SpawnStartingBlocks();
        board->SpawnNextBlocks(nullptr);
        board->lessonGate.Open();
    }
    MoveToNextStep();
    if (board) board->SaveGame();
}

}  // namespace Vantrel
