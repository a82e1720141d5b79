#include "games/colorrings/TutorialStep_ColorRing_5.h"

#include "games/colorrings/GameController_ColorRings.h"

void TutorialStep_ColorRing_5::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) {
        if (gameObject()->name.find('4') != std::string::npos) board->ControlUnNeedUIsInTutorial(true);
        // The lesson's line scored points; the real game starts from nothing.
        if (board->gameState) board->gameState->SetScore(0);
        board->OnScoreUpdate();
        const auto& pieces = fieldPreset.nextRingPresetList;
        ColorRingsRules::Places piece;
        const bool given = pieces.size() > 2 && RingsController::ToPlaces(pieces[2].states, piece);
        board->SpawnNextRing(given ? std::optional<ColorRingsRules::Places>(piece) : std::nullopt);
    }
    StartCoroutine(EndLater(Ref<TutorialStep_ColorRing_5>(this)));
}

Routine TutorialStep_ColorRing_5::EndLater(Ref<TutorialStep_ColorRing_5> self) {
    co_await WaitForSeconds{1};
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_ColorRing_5::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopAllCoroutines();
}

void TutorialStep_ColorRing_5::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    MoveToNextStep();
    // The game is normal from here: its first piece is saved like any dealt game.
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) board->SaveGame();
}
