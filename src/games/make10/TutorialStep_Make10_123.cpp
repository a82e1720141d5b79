#include "games/make10/TutorialStep_Make10_123.h"

#include "games/make10/GameController_Make10.h"

namespace Vantrel {

void TutorialStep_Make10_123::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    GameController_Make10* board = GameController_Make10::Instance();
    if (!board) return;
    // A lesson begun again (a restart) starts from a clean board and tray.
    board->ClearField();
    board->OnClearGame();
    board->SpawnTutorialBlocks(fieldPreset);
    board->SpawnFigure(kSlot, figurePreset);
    if (gameObject()->name.find('1') != std::string::npos) board->ShowUnNeedUiInTutorial(false);
    StartTeaching(board->OnFigurePointerUp);
}

BaseGameController<void>* TutorialStep_Make10_123::Board() const {
    return GameController_Make10::Instance();
}

FigureController* TutorialStep_Make10_123::LessonFigure() const {
    GameController_Make10* board = GameController_Make10::Instance();
    if (!board || size_t(kSlot) >= board->figureControllers.size()) return nullptr;
    return board->figureControllers[kSlot].Get();
}

void TutorialStep_Make10_123::OnTaughtDrop() {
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

void TutorialStep_Make10_123::End() {
    TutorialTrayStep::End();
    MoveToNextStep();
}

}  // namespace Vantrel
