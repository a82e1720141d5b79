/*
 * Runs one lesson on the live board. Begin clears the field, lays out the preset, deals the preset
 * figure and starts teaching on the board's pointer-up event; the taught drop then starts a
 * one-second wait, after which End clears the blocks and moves to the next step.
 */
#include "games/blocks1010/TutorialStep_Block1010_1.h"

#include "games/blocks1010/GameController_1010Blocks.h"

namespace Vantrel {

void TutorialStep_Block1010_1::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    if (!board) return;
    // The test is for the character '1' anywhere in the object's name, so renaming the object can
    // change whether this call happens.
    if (gameObject()->name.find('1') != std::string::npos) board->ControlUnNeedUIsInTutorial(false);
    board->ClearField();
    board->StartCoroutine(board->SpawnStartingBlocks(fieldPreset));
    board->SpawnFigure(figurePreset.figureControllerIndex, figurePreset.figureIndex,
                       figurePreset.figureRotation, figurePreset.colorIndex);
    StartTeaching(board->OnFigurePointerUp);
}

BaseGameController<void>* TutorialStep_Block1010_1::Board() const {
    return GameController_1010Blocks::Instance();
}

FigureController* TutorialStep_Block1010_1::LessonFigure() const {
    GameController_1010Blocks* board = GameController_1010Blocks::Instance();
    // A negative index turns into a huge size_t, so the single upper-bound test below rejects it
    // too.
    const size_t slot = size_t(figurePreset.figureControllerIndex);
    if (!board || slot >= board->figureControllers.size()) return nullptr;
    return board->figureControllers[slot].Get();
}

// The row clears while the step plays out.
void TutorialStep_Block1010_1::OnTaughtDrop() {
    StartCoroutine(EndLater(Ref<TutorialStep_Block1010_1>(this)));
}

Routine TutorialStep_Block1010_1::EndLater(Ref<TutorialStep_Block1010_1> self) {
    co_await WaitForSeconds{1};
    // The step may be destroyed or ended during the wait; without both checks End could touch a
    // dead object or advance the tutorial twice.
    if (self && self->IsRunning()) self->End();
}

void TutorialStep_Block1010_1::End() {
    TutorialTrayStep::End();
    if (GameController_1010Blocks* board = GameController_1010Blocks::Instance()) board->ClearAllBlocks();
    MoveToNextStep();
}

}  // namespace Vantrel
