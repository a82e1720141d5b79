#include "games/x2blocks/TutorialStep_X2Block_PlayOn.h"

#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"

namespace Vantrel {

void TutorialStep_X2Block_PlayOn::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    StartCoroutine(Settle(Ref<TutorialStep_X2Block_PlayOn>(this)));
}

Routine TutorialStep_X2Block_PlayOn::Settle(Ref<TutorialStep_X2Block_PlayOn> self) {
    // The merge adds its points at its end; a chain that never settles is not waited for long.
    for (float waited = 0; waited < 5; waited += Time::deltaTime) {
        GameController_X2Block* board = GameController_X2Block::Instance();
        if (!self || !board || board->IsAtRest()) break;
        co_await NextFrame{};
    }
    if (!self) co_return;
    if (GameController_X2Block* board = GameController_X2Block::Instance()) board->DealAfresh();
    if (self->IsRunning()) self->End();
}

void TutorialStep_X2Block_PlayOn::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_X2Block_PlayOn::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    GameController_X2Block* board = GameController_X2Block::Instance();
    if (board && board->gameState) board->gameState->SetScore(0);
    if (board) board->lessonGate.Open();
    // The new game is the player's from now: the lesson ends with it. Its line stays a moment where
    // the booster row goes, which comes back after it.
    std::function<void()> sideUi;
    if (board && gameObject()->name.find('4') != std::string::npos)
        sideUi = [board = Ref<GameController_X2Block>(board)] {
            if (board) board->ShowUnNeedUiInTutorial(true);
        };
    MoveOnLeavingLine(time, std::move(sideUi));
    // The game is normal from here and saved like any other; a turn still running saves at its end.
    if (board && board->IsAtRest()) board->SaveGame();
}

}  // namespace Vantrel
