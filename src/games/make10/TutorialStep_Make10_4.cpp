#include "games/make10/TutorialStep_Make10_4.h"

#include "games/make10/GameController_Make10.h"

namespace Vantrel {

void TutorialStep_Make10_4::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (GameController_Make10* board = GameController_Make10::Instance()) board->ClearAllBlocks();
    StartCoroutine(EndLater(Ref<TutorialStep_Make10_4>(this)));
}

Routine TutorialStep_Make10_4::EndLater(Ref<TutorialStep_Make10_4> self) {
    co_await WaitForSeconds{1};
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Make10_4::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_Make10_4::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    GameController_Make10* board = GameController_Make10::Instance();
    if (board) {
        board->ShowUnNeedUiInTutorial(true);
        // The lesson's drop and merge scored points; the real game starts from nothing.
        if (board->gameState) board->gameState->SetScore(0);
        board->lessonGate.Open();
        board->SpawnFigures();
    }
    MoveToNextStep();
    // The game is normal from here: its first tray is saved like any dealt game.
    if (board) board->SaveGame();
}

}  // namespace Vantrel
