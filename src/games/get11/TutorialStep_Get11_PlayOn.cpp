#include "games/get11/TutorialStep_Get11_PlayOn.h"

#include "engine/Time.h"
#include "games/get11/GameController_Get11.h"

namespace Vantrel {

void TutorialStep_Get11_PlayOn::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    StartCoroutine(Settle(Ref<TutorialStep_Get11_PlayOn>(this)));
}

Routine TutorialStep_Get11_PlayOn::Settle(Ref<TutorialStep_Get11_PlayOn> self) {
    // The merge adds its points when its bricks have met; a turn is not waited for long.
    for (float waited = 0; waited < 5; waited += Time::deltaTime) {
        GameController_Get11* board = GameController_Get11::Instance();
        if (!self || !board || board->IsAtRest()) break;
        co_await NextFrame{};
    }
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Get11_PlayOn::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_Get11_PlayOn::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    GameController_Get11* board = GameController_Get11::Instance();
    // An undo never goes back into the lesson.
    if (board && board->gameState) {
        board->gameState->SetScore(0);
        board->gameState->ClearSave();
    }
    if (board) board->lessonGate.Open();
    // The board is the player's from now: the lesson ends with it. Its line stays a moment where
    // the booster row goes, which comes back after it.
    std::function<void()> sideUi;
    if (board && gameObject()->name.find('4') != std::string::npos)
        sideUi = [board = Ref<GameController_Get11>(board)] {
            if (board) board->ControlUnNeedUIsInTutorial(true);
        };
    MoveOnLeavingLine(time, std::move(sideUi));
    // The game is normal from here and saved like any other; a turn still running saves at its end.
    if (board && board->IsAtRest()) board->SaveGame();
}

}  // namespace Vantrel
