#include "games/colorrings/TutorialStep_ColorRing_5.h"

#include "games/colorrings/GameController_ColorRings.h"

// The piece is the player's at once, so the lesson ends with it: nothing scored from here on is
// taken back.
void TutorialStep_ColorRing_5::GivePiece() {
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) {
        if (gameObject()->name.find('4') != std::string::npos) board->ControlUnNeedUIsInTutorial(true);
        // The lesson's lines scored points; the real game starts from nothing.
        if (board->gameState) board->gameState->SetScore(0);
        board->OnScoreUpdate();
        board->lessonGate.Open();
    }
    TutorialStep_ColorRing_3::GivePiece();
}

void TutorialStep_ColorRing_5::End() {
    TutorialStepAbstract::End();
    StopAllCoroutines();
    MoveOnLeavingLine(kLineTime);
    // The game is normal from here: its first piece is saved like any dealt game.
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) board->SaveGame();
}
