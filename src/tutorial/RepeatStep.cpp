/*
 * Runs a coroutine that raises an event after each wait, then ends the step.
 */
#include "tutorial/RepeatStep.h"

namespace Vantrel {

void RepeatStep::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    timer = StartCoroutine(Repeat(Ref<RepeatStep>(this), maxTime, rate));
}

Routine RepeatStep::Repeat(Ref<RepeatStep> self, float maxTime, float rate) {
    // A rate of zero or less would never add up to maxTime.
    if (rate <= 0) rate = maxTime > 0 ? maxTime : 1;
    float elapsed = 0;
    // The 0.01 margin keeps a rounding remainder from adding a round. With maxTime 1 and rate 0.4
    // there are three rounds, the last at 1.2 seconds.
    while (maxTime - elapsed > 0.01f) {
        co_await WaitForSeconds{rate};
        // The step may have been destroyed or interrupted during the wait.
        if (!self || !self->IsRunning()) co_return;
        self->OnRepeat.Invoke();
        elapsed += rate;
    }
    if (self && self->IsRunning()) self->End();
}

void RepeatStep::Interrupt() {
    if (!mRunning) return;
    TutorialStepAbstract::Interrupt();
    StopCoroutine(timer);
}

void RepeatStep::End() {
    TutorialStepAbstract::End();
    MoveToNextStep();
}

}  // namespace Vantrel
