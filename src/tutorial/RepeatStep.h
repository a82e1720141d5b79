// Raises OnRepeat every `rate` seconds until `maxTime` has passed, then moves on.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class RepeatStep : public TutorialStepAbstract {
    COMPONENT(RepeatStep)
  public:
    RepeatStep() = default;
    RepeatStep(const RepeatStep& o) : TutorialStepAbstract(o), maxTime(o.maxTime), rate(o.rate) {}

    float maxTime = 1;
    float rate = 1;
    Event<> OnRepeat;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine Repeat(Ref<RepeatStep> self, float maxTime, float rate);
    Coroutine timer;
};

}  // namespace Vantrel
