// Waits `time` seconds, then moves on.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

// Pairs a configurable wait with the handle of the coroutine that runs it.
class TimerStep : public TutorialStepAbstract {
    COMPONENT(TimerStep)
  public:
    TimerStep() = default;
    // Leaves timer out, so a copy does not hold the original's running coroutine.
    TimerStep(const TimerStep& o) : TutorialStepAbstract(o), time(o.time) {}

    float time = 1;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine Wait(Ref<TimerStep> self, float seconds);
    Coroutine timer;
};

}  // namespace Vantrel
