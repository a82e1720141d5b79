/*
 * Runs the lesson of a tray game: StartTeaching limits the board to the taught cells, listens for
 * the drop and for the figure being held, and starts the hand's loop. Picking the figure up stops
 * the loop and letting it go starts it again, until the drop sets dropped, holds the board and
 * passes control to OnTaughtDrop. Handlers check that the step still exists, is running and has no
 * drop yet, so the step must have begun before events can count.
 */
#include "tutorial/TutorialTrayStep.h"

#include "engine/GameObject.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialTrayStep::StartTeaching(Event<>& figureDropped) {
    BaseGameController<void>* board = Board();
    FigureController* figure = LessonFigure();
    if (!board || !figure) return;
    dropped = false;
    board->lessonGate.Teach(TutorialCells::FigureCells(*figure, endPosition));
    Ref<TutorialTrayStep> self(this);
    dropConnection = figureDropped.Subscribe([self] {
        if (!self || !self->IsRunning() || self->dropped) return;
        self->dropped = true;
        if (BaseGameController<void>* b = self->Board()) b->lessonGate.Hold();
        self->StopHand();
        self->HideLine();
        self->OnTaughtDrop();
    });
    holdConnections.Clear();
    holdConnections.Add(figure->OnPointerDownEvent.Subscribe([self](FigureController*) {
        if (!self || !self->IsRunning() || self->dropped) return;
        self->StopAllCoroutines();
        if (self->cursor) self->cursor->Hide();
    }));
    // Raised after the board has judged the release: a refused figure is on its way home.
    holdConnections.Add(figure->OnPointerUpEvent.Subscribe([self](FigureController*) {
        if (!self || !self->IsRunning() || self->dropped) return;
        // Clears any loop still running, so two never move the one hand at the same time.
        self->StopAllCoroutines();
        self->StartCoroutine(Demonstrate(self));
    }));
    if (cursor) cursor->ShowAt(StartWorld());
    StartCoroutine(Demonstrate(self));
}

Vec2 TutorialTrayStep::StartWorld() const {
    const BaseGameController<void>* board = Board();
    if (!board) return {0, 0};
    if (board->field.InBounds(startPosition)) return TutorialCells::CellWorld(*board, startPosition);
    if (const FigureController* figure = LessonFigure()) return figure->transform().WorldPosition();
    // With no figure either, the hand starts under the board: row -2 puts it (-2 + 0.5) = -1.5
    // bricks from the corner in y.
    return TutorialCells::CellWorld(*board, {0, -2});
}

Vec2 TutorialTrayStep::EndWorld() const {
    const BaseGameController<void>* board = Board();
    if (!board) return {0, 0};
    if (const FigureController* figure = LessonFigure(); figure && !figure->blocks.empty())
        return TutorialCells::FingerForFigure(*board, *figure, endPosition);
    return TutorialCells::CellWorld(*board, endPosition);
}

// The hand's loop runs until the drop happens.
Routine TutorialTrayStep::Demonstrate(Ref<TutorialTrayStep> self) {
    while (self) {
        if (!self->Board() || !self->cursor) co_return;
        self->cursor->ShowAt(self->StartWorld());
        co_await WaitForSeconds{0.5f};
        // Step and cursor are checked again after the wait, as either may have been destroyed
        // meanwhile.
        if (!self || !self->cursor) co_return;
        self->cursor->GlideTo(self->EndWorld(), 1);
        // The one-second glide runs inside this wait: with repeatRate 2 the hand rests on the
        // target for about a second, and a full round takes 2.5 seconds.
        co_await WaitForSeconds{self->repeatRate};
    }
}

void TutorialTrayStep::StopHand() {
    dropConnection.Disconnect();
    holdConnections.Clear();
    StopAllCoroutines();
    if (cursor) {
        if (Board()) cursor->ShowAt(StartWorld());
        cursor->Hide();
    }
}

// The gate is opened again because an abandoned lesson would otherwise leave the board limited to
// the taught cells or held after the drop.
void TutorialTrayStep::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopHand();
    if (BaseGameController<void>* board = Board()) board->lessonGate.Open();
}

void TutorialTrayStep::End() {
    TutorialStepAbstract::End();
    StopHand();
}

}  // namespace Vantrel
