/*
 * Lays out a fixed board and launcher, then ends and hands over inside the same Begin call;
 * without a board it just hands over.
 */
#include "games/x2blocks/TutorialStep_X2Block_SpawnStartBlocks.h"

#include "games/x2blocks/GameController_X2Block.h"

namespace Vantrel {

void TutorialStep_X2Block_SpawnStartBlocks::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (GameController_X2Block* board = GameController_X2Block::Instance()) {
        board->ClearField();
        board->SpawnBlocks(fieldPreset);
        board->SpawnReadyBlock("Ready", 2);
        board->SpawnReadyBlock("Next", 4);
    }
    End();
    MoveToNextStep();
}

}  // namespace Vantrel
