/*
 * Loops a hand demonstration until the board reports a merge, then moves the tutorial on. Begin
 * limits the board to the target cell, listens for merges and starts the loop. End and Interrupt
 * both shut this down through Stop, but End leaves the gate held for the next step while Interrupt
 * opens it. The loop ends the step by itself once maxTime is used up.
 */
#include "games/colorrings/TutorialStep_ColorRing_2_4.h"

#include "games/colorrings/GameController_ColorRings.h"
#include "tutorial/TutorialCells.h"

namespace Vantrel {

void TutorialStep_ColorRing_2_4::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_ColorRings* board = GameController_ColorRings::Instance();
    if (!board) return;
    Ref<TutorialStep_ColorRing_2_4> self(this);
    mergedConnection = board->OnMergedRing.Subscribe([self] {
        // IsRunning keeps a merge reported outside the step's run from ending it again.
        if (self && self->IsRunning()) self->End();
    });
    board->lessonGate.Teach({TargetCell()});
    if (cursor) cursor->ShowAt(World(startPosition));
    StartCoroutine(Demonstrate(self, maxTime, rate));
}

Vec2 TutorialStep_ColorRing_2_4::World(Vec2 position) const {
    GameController_ColorRings* board = GameController_ColorRings::Instance();
    if (!board) return {0, 0};
    if (RingsController* cell = board->CellAt({int(position.x), int(position.y)}))
        if (position.x >= 0 && position.y >= 0) return cell->transform().WorldPosition();
    if (board->nextRingController) return board->nextRingController->transform().WorldPosition();
    if (board->nextRingParent) return board->nextRingParent->transform().WorldPosition();
    return {0, 0};
}

Cell TutorialStep_ColorRing_2_4::TargetCell() const {
    return {int(endPosition.x), int(endPosition.y)};
}

// Where the finger lets the piece go for it to land on the target: a held piece rides above it.
Vec2 TutorialStep_ColorRing_2_4::EndWorld() const {
    const GameController_ColorRings* board = GameController_ColorRings::Instance();
    const Vec2 target = World(endPosition);
    // With no piece in the tray there is no lift to allow for, so the hand ends on the cell
    // itself.
    if (!board || !board->nextRingController) return target;
    const NextRingController& piece = *board->nextRingController;
    return TutorialCells::FingerBelow(target, piece.gameObject()->parent(), piece.verticalOffset);
}

// Static and given a Ref, so after each wait it can notice that the step is gone before touching
// its members.
Routine TutorialStep_ColorRing_2_4::Demonstrate(Ref<TutorialStep_ColorRing_2_4> self, float total,
                                                float period) {
    float elapsed = 0;
    // Only the period counts towards the total, not the half second before each glide: a total of
    // 4 with a period of 2 gives two rounds, about 5 s in all.
    while (self && total - elapsed > 0.01f) {
        if (!self->cursor) co_return;
        self->cursor->ShowAt(self->World(self->startPosition));
        co_await WaitForSeconds{0.5f};
        if (!self || !self->cursor) co_return;
        self->cursor->GlideTo(self->EndWorld(), 1);
        for (const auto& handler : self->OnRepeat)
            if (handler) handler();
        co_await WaitForSeconds{period};
        elapsed += period;
    }
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_ColorRing_2_4::Stop() {
    mergedConnection.Disconnect();
    StopAllCoroutines();
    if (cursor) {
        cursor->ShowAt(World(startPosition));
        cursor->Hide();
    }
}

void TutorialStep_ColorRing_2_4::Interrupt() {
    TutorialStepAbstract::Interrupt();
    Stop();
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) board->lessonGate.Open();
}

// The taught placement is made: the board takes no other until the next step says.
void TutorialStep_ColorRing_2_4::End() {
    TutorialStepAbstract::End();
    if (GameController_ColorRings* board = GameController_ColorRings::Instance()) {
        // Held before MoveToNextStep, so a gate the next step sets as it begins comes later and
        // stands.
        board->lessonGate.Hold();
        if (gameObject()->name.find('4') != std::string::npos) board->ControlUnNeedUIsInTutorial(true);
    }
    Stop();
    MoveToNextStep();
}

}  // namespace Vantrel
