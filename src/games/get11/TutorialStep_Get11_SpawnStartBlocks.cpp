/*
 * Empties the board, lays out the preset and finishes within Begin itself; with no board it still
 * moves on, so the tutorial doesn't stall here.
 */
#include "games/get11/TutorialStep_Get11_SpawnStartBlocks.h"

#include "games/get11/GameController_Get11.h"

namespace Vantrel {

void TutorialStep_Get11_SpawnStartBlocks::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (GameController_Get11* board = GameController_Get11::Instance()) {
        if (gameObject()->name.find('1') != std::string::npos) board->ControlUnNeedUIsInTutorial(false);
        board->ClearField();
        board->SpawnStartingBlocks(fieldPreset);
    }
    End();
    MoveToNextStep();
}

}  // namespace Vantrel
