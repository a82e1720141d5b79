// Blocks1010's closing step: the side UI and a normal tray back, then the tutorial ends.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Block1010_4 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Block1010_4)
  public:
    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine EndLater(Ref<TutorialStep_Block1010_4> self);
};

}  // namespace Vantrel
