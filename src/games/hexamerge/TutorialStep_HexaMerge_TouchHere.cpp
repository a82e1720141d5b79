/*
 * Waits for one taught click on the board and ends the step some time after it. Begin listens to
 * the board's click event, lays out the preset if there is one, limits the board to the target and
 * shows the hand. The click stops the listening and starts a timed End, which moves on directly or
 * first clears the board. Interrupt instead stops everything and opens the board to all clicks.
 */
#include "games/hexamerge/TutorialStep_HexaMerge_TouchHere.h"

#include "games/hexamerge/GameControllerHexagonal.h"
#include "games/hexamerge/TutorialHexCells.h"
#include "shell/BoardCursor.h"

namespace Vantrel {

void TutorialStep_HexaMerge_TouchHere::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameControllerHexagonal* board = GameControllerHexagonal::Instance();
    if (!board) return;
    Ref<TutorialStep_HexaMerge_TouchHere> self(this);
    clickConnection = board->ClickOnBlockEvent.Subscribe([self](bool isNumberBlock, Cell) {
        if (self && self->IsRunning()) self->OnClick(isNumberBlock);
    });
    // The object's name steers the step: a '1' anywhere in it hides the extra UI here and a '6'
    // shows it again in End, so renaming the object changes this.
    if (gameObject()->name.find('1') != std::string::npos) board->ShowUnNeedUiInTutorial(false);
    // Without a preset the board stays as the step before left it, including a selected block that
    // this step wants sent.
    if (fieldPreset) {
        // A lesson begun again (a restart) lays its board out on an empty one.
        board->ClearField();
        board->OnClearGame();
        board->SpawnStartingBlocks(*fieldPreset);
    }
    board->lessonGate.Teach({targetCoordinate});
    if (BoardCursor* keys = board->Cursor()) keys->MoveTo(cursorPosition);
    if (cursor) {
        const Rect cell = board->KeyCellRect(cursorPosition);
        // The nudge is a share of the cell: 0.25 on a cell 80 wide moves the hand by 20.
        const Vec2 nudge{cursorNudge.x * cell.w, cursorNudge.y * cell.h};
        cursor->ShowAt(TutorialHexCells::CellWorld(*board, cursorPosition) + nudge);
        cursor->ShowTouchEffect();
    }
}

// The board takes a click on the target only.
void TutorialStep_HexaMerge_TouchHere::OnClick(bool isNumberBlock) {
    // Disconnecting first keeps a second click from starting another timed End.
    StopListening();
    if (cursor) cursor->Hide();
    HideLine();
    // A block sent on its way: no other move until the lesson hands over.
    if (!isNumberBlock)
        if (GameControllerHexagonal* board = GameControllerHexagonal::Instance()) board->lessonGate.Hold();
    StartCoroutine(
        EndLater(Ref<TutorialStep_HexaMerge_TouchHere>(this), isNumberBlock ? kAfterBlock : kAfterCell));
}

// Static with a Ref, because the step may be destroyed during the wait; a plain this could then
// dangle.
Routine TutorialStep_HexaMerge_TouchHere::EndLater(Ref<TutorialStep_HexaMerge_TouchHere> self,
                                                   float seconds) {
    co_await WaitForSeconds{seconds};
    if (self && self->IsRunning()) self->End();
}

Routine TutorialStep_HexaMerge_TouchHere::MoveOnLater(Ref<TutorialStep_HexaMerge_TouchHere> self) {
    co_await WaitForSeconds{1};
    if (self) self->MoveToNextStep();
}

void TutorialStep_HexaMerge_TouchHere::StopListening() {
    clickConnection.Disconnect();
}

void TutorialStep_HexaMerge_TouchHere::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopListening();
    StopAllCoroutines();
    if (cursor) cursor->Hide();
    if (GameControllerHexagonal* board = GameControllerHexagonal::Instance()) board->lessonGate.Open();
}

void TutorialStep_HexaMerge_TouchHere::End() {
    TutorialStepAbstract::End();
    StopListening();
    StopAllCoroutines();
    if (cursor) cursor->Hide();
    GameControllerHexagonal* board = GameControllerHexagonal::Instance();
    if (board && gameObject()->name.find('6') != std::string::npos) board->ShowUnNeedUiInTutorial(true);
    if (board && IsClearAllWhenEnd) {
        board->ClearAllBlocks();
        // Must come after StopAllCoroutines, which would stop it too. The second's delay gives the
        // blocks' destroy animations time before the next step begins.
        StartCoroutine(MoveOnLater(Ref<TutorialStep_HexaMerge_TouchHere>(this)));
        return;
    }
    MoveToNextStep();
}

}  // namespace Vantrel
