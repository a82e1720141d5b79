/*
 * Lays out the preset board, deals the first preset piece if it has exactly two entries, and ends
 * the step within the same call, even when no board is up.
 */
#include "games/colorrings/TutorialStep_ColorRing_1.h"

#include "games/colorrings/GameController_ColorRings.h"

namespace Vantrel {

void TutorialStep_ColorRing_1::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) {
        // The object's name decides: only a name containing a 1 makes this call.
        if (gameObject()->name.find('1') != std::string::npos) board->ControlUnNeedUIsInTutorial(false);
        board->SetRingStateInField(fieldPreset.ringStates);
        ColorRingsRules::Places piece;
        if (!fieldPreset.nextRingPresetList.empty() &&
            RingsController::ToPlaces(fieldPreset.nextRingPresetList[0].states, piece))
            board->SpawnNextRing(piece);
    }
    End();
    MoveToNextStep();
}

}  // namespace Vantrel
