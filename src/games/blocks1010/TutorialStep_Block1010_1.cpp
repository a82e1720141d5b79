/*
 * Runs a scripted lesson: it lays out a preset board and figure, then loops a hand from the start
 * point to the target cell until a figure is released. The release stops the loop and, one second
 * later, ends the step, which clears the board and moves on. The coroutines hold a Ref to the step
 * and test it after every wait, because the step may be destroyed meanwhile.
 */
#include "games/blocks1010/TutorialStep_Block1010_1.h"

#include <limits>

#include "games/blocks1010/GameController_1010Blocks.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialStep_Block1010_1::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    if (!board) return;
    if (gameObject()->name.find('1') != std::string::npos) board->ControlUnNeedUIsInTutorial(false);
    Ref<TutorialStep_Block1010_1> self(this);
    releaseConnection = board->OnFigurePointerUp.Subscribe([self] {
        if (self && self->IsRunning()) self->OnFigureReleased();
    });
    board->ClearField();
    board->StartCoroutine(board->SpawnStartingBlocks(fieldPreset));
    board->SpawnFigure(figurePreset.figureControllerIndex, figurePreset.figureIndex,
                       figurePreset.figureRotation, figurePreset.colorIndex);
    StartCoroutine(Demonstrate(self, std::numeric_limits<float>::max(), repeatRate));
}

// Tries the start cell, then the preset figure's own position, then cell (0, -2) below the board.
// Needs a live board.
Vec2 TutorialStep_Block1010_1::StartWorld() const {
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    if (board->field.InBounds(startPosition)) return TutorialCells::CellWorld(*board, startPosition);
    // A negative index turns into a huge size_t and fails the bounds test below.
    const size_t slot = size_t(figurePreset.figureControllerIndex);
    if (slot < board->figureControllers.size() && board->figureControllers[slot])
        return board->figureControllers[slot]->transform().WorldPosition();
    return TutorialCells::CellWorld(*board, {0, -2});
}

Routine TutorialStep_Block1010_1::Demonstrate(Ref<TutorialStep_Block1010_1> self, float total, float period) {
    float elapsed = 0;
    // Begin passes the largest float as total, so in practice the loop runs until it is stopped.
    while (self && total - elapsed > 0.01f) {
        GameController_1010Blocks* board = GameController_1010Blocks::Instance();
        if (!board || !self->cursor) co_return;
        self->cursor->ShowAt(self->StartWorld());
        co_await WaitForSeconds{0.5f};
        if (!self || !self->cursor) co_return;
        self->cursor->GlideTo(TutorialCells::CellWorld(*board, self->endPosition), 1);
        co_await WaitForSeconds{period};
        elapsed += period;
    }
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Block1010_1::OnFigureReleased() {
    StopAllCoroutines();
    // Disconnecting makes the first release the only one that counts.
    releaseConnection.Disconnect();
    if (cursor) {
        cursor->ShowAt(StartWorld());
        cursor->Hide();
    }
    StartCoroutine(EndLater(Ref<TutorialStep_Block1010_1>(this)));
}

Routine TutorialStep_Block1010_1::EndLater(Ref<TutorialStep_Block1010_1> self) {
    co_await WaitForSeconds{1};
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Block1010_1::Interrupt() {
    TutorialStepAbstract::Interrupt();
    releaseConnection.Disconnect();
    StopAllCoroutines();
    if (cursor) cursor->Hide();
}

void TutorialStep_Block1010_1::End() {
    TutorialStepAbstract::End();
    releaseConnection.Disconnect();
    StopAllCoroutines();
    if (cursor) cursor->Hide();
    // The board is cleared before the next step begins, since that step may deal onto it.
    if (GameController_1010Blocks* board = GameController_1010Blocks::Instance()) board->ClearAllBlocks();
    MoveToNextStep();
}

}  // namespace Vantrel
