#include "games/colorrings/TutorialStep_ColorRing_3.h"

#include "games/colorrings/GameController_ColorRings.h"

namespace Vantrel {

void TutorialStep_ColorRing_3::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    StartCoroutine(AfterTheClear(Ref<TutorialStep_ColorRing_3>(this)));
}

// The placement that ended the previous step is judged after that step ends, and its line takes
// a moment to clear: the next piece comes when the board has settled, as in normal play.
Routine TutorialStep_ColorRing_3::AfterTheClear(Ref<TutorialStep_ColorRing_3> self) {
    co_await NextFrame{};
    for (int frames = 0; frames < 600; ++frames) {
        const GameController_ColorRings* board = GameController_ColorRings::Instance();
        if (!self || !board || !board->IsClearing()) break;
        co_await NextFrame{};
    }
    if (self && self->IsRunning()) self->GivePiece();
}

void TutorialStep_ColorRing_3::GivePiece() {
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) {
        const auto& pieces = fieldPreset.nextRingPresetList;
        ColorRingsRules::Places piece;
        const bool given =
            pieces.size() > PieceIndex() && RingsController::ToPlaces(pieces[PieceIndex()].states, piece);
        board->SpawnNextRing(given ? std::optional<ColorRingsRules::Places>(piece) : std::nullopt);
    }
    End();
}

void TutorialStep_ColorRing_3::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_ColorRing_3::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    MoveToNextStep();
}

}  // namespace Vantrel
