#include "games/x2blocks/TutorialStep_X2Block_TapInputStep.h"

#include "board/InputController.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialStep_X2Block_TapInputStep::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_X2Block* board = GameController_X2Block::Instance();
    if (!board) return;
    if (gameObject()->name.find('2') != std::string::npos) board->ShowUnNeedUiInTutorial(false);
    inputIndex = -1;
    Ref<TutorialStep_X2Block_TapInputStep> self(this);
    dragConnection = InputController::Drag.Subscribe([self](int column) {
        if (self && self->IsRunning()) self->inputIndex = column;
    });
    upConnection = InputController::Up.Subscribe([self] {
        if (self && self->IsRunning()) self->OnUp();
    });
    board->lessonGate.Teach({Cell{targetInputIndex, 0}});
    // The keys start on the taught column too.
    board->AimBy(targetInputIndex - board->AimedColumn());
    if (handCursor) {
        handCursor->ShowAt(TutorialCells::CellWorld(*board, handCursorPosition));
        handCursor->ShowTouchEffect();
    }
}

// A release over the target ends the step once the block is on its way; a launch the board
// refuses (still sliding in, say) keeps the lesson waiting.
void TutorialStep_X2Block_TapInputStep::OnUp() {
    if (inputIndex != targetInputIndex) return;
    StopAllCoroutines();
    StartCoroutine(EndWhenLaunched(Ref<TutorialStep_X2Block_TapInputStep>(this)));
}

// The board handles the same release, before or after this step: the flight shows a frame later.
Routine TutorialStep_X2Block_TapInputStep::EndWhenLaunched(Ref<TutorialStep_X2Block_TapInputStep> self) {
    co_await NextFrame{};
    if (!self || !self->IsRunning()) co_return;
    GameController_X2Block* board = GameController_X2Block::Instance();
    if (board && (board->isMovingUpCurrentBlock || board->IsAnimating())) self->End();
}

void TutorialStep_X2Block_TapInputStep::Stop() {
    dragConnection.Disconnect();
    upConnection.Disconnect();
    StopAllCoroutines();
    if (handCursor) handCursor->Hide();
}

void TutorialStep_X2Block_TapInputStep::Interrupt() {
    TutorialStepAbstract::Interrupt();
    Stop();
    if (GameController_X2Block* board = GameController_X2Block::Instance()) board->lessonGate.Open();
}

// The lesson's launch is on its way: the board takes no other until the lesson hands over.
void TutorialStep_X2Block_TapInputStep::End() {
    TutorialStepAbstract::End();
    if (GameController_X2Block* board = GameController_X2Block::Instance()) {
        board->lessonGate.Hold();
        if (gameObject()->name.find('4') != std::string::npos) board->ShowUnNeedUiInTutorial(true);
    }
    Stop();
    MoveToNextStep();
}

}  // namespace Vantrel
