#include "games/get11/TutorialStep_Get11_HandTouch.h"

#include "games/get11/GameController_Get11.h"
#include "shell/BoardCursor.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialStep_Get11_HandTouch::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_Get11* board = GameController_Get11::Instance();
    if (!board) return;
    Ref<TutorialStep_Get11_HandTouch> self(this);
    mergeConnection = board->OnMerge.Subscribe([self](Cell cell) {
        if (self && self->IsRunning()) self->OnMerge(cell);
    });
    // Any tap that merges is the lesson's (a lesson begun again may find the board held).
    board->lessonGate.Open();
    if (BoardCursor* keys = board->Cursor()) keys->MoveTo(position);
    if (handCursor) {
        handCursor->ShowAt(TutorialCells::CellWorld(*board, position));
        handCursor->ShowTouchEffect();
    }
}

// Raised as the tap begins, before the board changes: whether it merges is known now.
void TutorialStep_Get11_HandTouch::OnMerge(Cell cell) {
    GameController_Get11* board = GameController_Get11::Instance();
    if (!board || !board->MergesAt(cell)) return;
    // The lesson's merge is under way: no other tap until the lesson hands over.
    board->lessonGate.Hold();
    mergeConnection.Disconnect();
    if (handCursor) handCursor->Hide();
    HideLine();
    StartCoroutine(EndLater(Ref<TutorialStep_Get11_HandTouch>(this)));
}

Routine TutorialStep_Get11_HandTouch::EndLater(Ref<TutorialStep_Get11_HandTouch> self) {
    co_await WaitForSeconds{1};
    // The step may have been destroyed or interrupted during the wait, so both are checked again.
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Get11_HandTouch::Stop() {
    mergeConnection.Disconnect();
    StopAllCoroutines();
    if (handCursor) handCursor->Hide();
}

void TutorialStep_Get11_HandTouch::Interrupt() {
    TutorialStepAbstract::Interrupt();
    Stop();
    if (GameController_Get11* board = GameController_Get11::Instance()) board->lessonGate.Open();
}

void TutorialStep_Get11_HandTouch::End() {
    TutorialStepAbstract::End();
    if (GameController_Get11* board = GameController_Get11::Instance())
        if (gameObject()->name.find('4') != std::string::npos) board->ControlUnNeedUIsInTutorial(true);
    Stop();
    MoveToNextStep();
}

}  // namespace Vantrel
