#include "games/blocks1010/TutorialStep_Block1010_4.h"

#include "games/blocks1010/GameController_1010Blocks.h"

namespace Vantrel {

void TutorialStep_Block1010_4::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    if (board && gameObject()->name.find('4') != std::string::npos) board->ControlUnNeedUIsInTutorial(true);
    if (board) {
        // The lesson's clear scored points; the real game starts from nothing.
        if (board->gameState) board->gameState->SetScore(0);
        board->SpawnFigures();
    }
    StartCoroutine(EndLater(Ref<TutorialStep_Block1010_4>(this)));
}

Routine TutorialStep_Block1010_4::EndLater(Ref<TutorialStep_Block1010_4> self) {
    co_await WaitForSeconds{1};
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Block1010_4::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_Block1010_4::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    MoveToNextStep();
    // The game is normal from here: its first tray is saved like any dealt game.
    if (GameController_1010Blocks* board = GameController_1010Blocks::Instance()) board->SaveGame();
}

}  // namespace Vantrel
