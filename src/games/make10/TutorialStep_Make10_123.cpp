/*
 * Plays one lesson on the live board: it lays out preset blocks and a bar, and a hand repeats the
 * drag until the player makes it. Pressing the bar stops the hand, and letting go without a
 * placement brings it back. A release reported by the board leads through StopHand and
 * ClearThenEnd to End, which moves to the next step. The routines outlive single frames, so they
 * check after a wait that the step still exists.
 */
#include "games/make10/TutorialStep_Make10_123.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "games/make10/GameController_Make10.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialStep_Make10_123::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_Make10* board = GameController_Make10::Instance();
    if (!board) return;
    Ref<TutorialStep_Make10_123> self(this);
    releaseConnection = board->OnFigurePointerUp.Subscribe([self] {
        if (self && self->IsRunning()) self->OnFigureReleased();
    });
    // A lesson begun again (a restart) starts from a clean board and tray.
    board->ClearField();
    board->OnClearGame();
    board->SpawnTutorialBlocks(fieldPreset);
    board->SpawnFigure(kSlot, figurePreset);
    released = false;
    // Has to follow SpawnFigure, since it subscribes to the bar that now lies in the slot.
    WatchTheBar(board);
    // Depends on the object's name: a 1 anywhere in it counts, so renaming the object can change
    // which step makes this call.
    if (gameObject()->name.find('1') != std::string::npos) board->ShowUnNeedUiInTutorial(false);
    if (cursor) cursor->ShowAt(StartWorld());
    // With the largest float as its total the demonstration does not run out; it goes on until its
    // coroutine is stopped.
    StartCoroutine(Demonstrate(self, std::numeric_limits<float>::max(), repeatRate));
}

// The hand steps aside while the player holds the bar, and shows the way again if it comes back.
void TutorialStep_Make10_123::WatchTheBar(GameController_Make10* board) {
    // Drops the connections to an earlier bar, so that beginning again does not subscribe twice.
    holdConnections.Clear();
    if (size_t(kSlot) >= board->figureControllers.size() || !board->figureControllers[kSlot]) return;
    FigureController* figure = board->figureControllers[kSlot].Get();
    Ref<TutorialStep_Make10_123> self(this);
    holdConnections.Add(figure->OnPointerDownEvent.Subscribe([self](FigureController*) {
        if (!self || !self->IsRunning() || self->released) return;
        // Also stops a ResumeLater still waiting, which would otherwise bring the hand back under
        // the player's finger.
        self->StopAllCoroutines();
        if (self->cursor) self->cursor->Hide();
    }));
    holdConnections.Add(figure->OnPointerUpEvent.Subscribe([self](FigureController*) {
        if (self && self->IsRunning() && !self->released) self->StartCoroutine(ResumeLater(self));
    }));
}

// After the board has judged the release: a bar that went home gets the hand back.
Routine TutorialStep_Make10_123::ResumeLater(Ref<TutorialStep_Make10_123> self) {
    co_await WaitForSeconds{0.05f};
    if (!self || !self->IsRunning() || self->released) co_return;
    self->StartCoroutine(Demonstrate(self, std::numeric_limits<float>::max(), self->repeatRate));
}

// Prefers the given start cell, then the bar in its slot, then a spot below the field. The board
// must exist; callers check that first.
Vec2 TutorialStep_Make10_123::StartWorld() const {
    GameController_Make10* board = GameController_Make10::Instance();
    if (board->field.InBounds(startPosition)) return TutorialCells::CellWorld(*board, startPosition);
    if (size_t(kSlot) < board->figureControllers.size() && board->figureControllers[kSlot])
        return board->figureControllers[kSlot]->transform().WorldPosition();
    return TutorialCells::CellWorld(*board, {0, -2});
}

// Where the finger must stop for the bar's first block to land on endPosition: a held bar is
// full size, its lowest block at the finger's height plus its lift.
Vec2 TutorialStep_Make10_123::EndWorld() const {
    GameController_Make10* board = GameController_Make10::Instance();
    const Vec2 target = TutorialCells::CellWorld(*board, endPosition);
    if (size_t(kSlot) >= board->figureControllers.size()) return target;
    const FigureController* figure = board->figureControllers[kSlot].Get();
    if (!figure || figure->blocks.empty() || !figure->blocks[0]) return target;
    const RectTransform& t = figure->transform();
    const float scale = t.localScale.x;
    // Nothing can be measured on a bar of no size, and the division below needs a positive scale.
    if (scale <= 0) return target;
    const Vec2 first = figure->blocks[0]->transform().WorldPosition();
    float lowest = first.y;
    for (const auto& block : figure->blocks)
        if (block) lowest = std::min(lowest, block->transform().WorldPosition().y);
    const Vec2 fromFinger{(first.x - t.WorldPosition().x) / scale, (first.y - lowest) / scale};
    const GameObject* parent = figure->gameObject()->parent();
    // verticalOffset is in the parent's units, so it is turned into a world vector before it is
    // subtracted.
    const Vec2 lift = parent ? parent->transform().LocalToWorld().ApplyVector({0, figure->verticalOffset})
                             : Vec2{0, figure->verticalOffset};
    return target - fromFinger - lift;
}

// Counts just the period towards the total, not the half second at the start: a total of 4 with a
// period of 2 gives two rounds and takes about 5 seconds.
Routine TutorialStep_Make10_123::Demonstrate(Ref<TutorialStep_Make10_123> self, float total, float period) {
    float elapsed = 0;
    while (self && total - elapsed > 0.01f) {
        if (!GameController_Make10::Instance() || !self->cursor) co_return;
        self->cursor->ShowAt(self->StartWorld());
        co_await WaitForSeconds{0.5f};
        if (!self || !self->cursor) co_return;
        self->cursor->GlideTo(self->EndWorld(), 1);
        co_await WaitForSeconds{period};
        elapsed += period;
    }
    if (self && self->IsRunning()) self->End();
}

// Can run more than once per lesson, as a release calls it and End calls it again.
void TutorialStep_Make10_123::StopHand() {
    releaseConnection.Disconnect();
    holdConnections.Clear();
    StopAllCoroutines();
    if (cursor) {
        if (GameController_Make10::Instance()) cursor->ShowAt(StartWorld());
        cursor->Hide();
    }
}

void TutorialStep_Make10_123::OnFigureReleased() {
    released = true;
    // Must come before the new coroutine starts, because it stops all those of this step.
    StopHand();
    StartCoroutine(ClearThenEnd(Ref<TutorialStep_Make10_123>(this)));
}

// The merge plays out for a second, then what is left of the lesson's board goes.
Routine TutorialStep_Make10_123::ClearThenEnd(Ref<TutorialStep_Make10_123> self) {
    co_await WaitForSeconds{1};
    if (!self || !self->IsRunning()) co_return;
    if (GameController_Make10* board = GameController_Make10::Instance()) board->ClearAllBlocks();
    co_await WaitForSeconds{1};
    // An interruption during either wait has already closed the step, so End is called just for
    // one still running.
    if (self && self->IsRunning()) self->End();
}

// Closes the step as End does, but without moving to the next one.
void TutorialStep_Make10_123::Interrupt() {
    TutorialStepAbstract::Interrupt();
    StopHand();
}

void TutorialStep_Make10_123::End() {
    TutorialStepAbstract::End();
    StopHand();
    // Comes last, so that this step's subscriptions and coroutines are gone before the next step
    // begins.
    MoveToNextStep();
}

}  // namespace Vantrel
