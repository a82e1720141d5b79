#include "games/blocks1010/TutorialStep_Block1010_4.h"

#include "games/blocks1010/GameController_1010Blocks.h"

namespace Vantrel {

// The normal tray is the player's at once, so the lesson ends with it: nothing scored from here on
// is taken back. Its line stays up a moment where the booster row goes, which comes back after it.
void TutorialStep_Block1010_4::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    if (board) {
        // The lesson's clear scored points; the real game starts from nothing.
        if (board->gameState) board->gameState->SetScore(0);
        board->lessonGate.Open();
        board->SpawnFigures();
    }
    End();
}

void TutorialStep_Block1010_4::End() {
    TutorialStepAbstract::End();
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    std::function<void()> sideUi;
    if (board && gameObject()->name.find('4') != std::string::npos)
        sideUi = [board = Ref<GameController_1010Blocks>(board)] {
            if (board) board->ControlUnNeedUIsInTutorial(true);
        };
    MoveOnLeavingLine(kLineTime, std::move(sideUi));
    // The game is normal from here: its first tray is saved like any dealt game.
    if (board) board->SaveGame();
}

}  // namespace Vantrel
