/*
 * Ends the step once a single coroutine wait is over, unless it was interrupted before.
 */
#include "tutorial/TimerStep.h"

namespace Vantrel {

void TimerStep::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    timer = StartCoroutine(Wait(Ref<TimerStep>(this), time));
}

Routine TimerStep::Wait(Ref<TimerStep> self, float seconds) {
    co_await WaitForSeconds{seconds};
    // The step may have been destroyed or stopped during the wait, so both are tested.
    if (self && self->IsRunning()) self->End();
}

void TimerStep::Interrupt() {
    if (!mRunning) return;
    TutorialStepAbstract::Interrupt();
    StopCoroutine(timer);
}

void TimerStep::End() {
    TutorialStepAbstract::End();
    MoveToNextStep();
}

}  // namespace Vantrel
