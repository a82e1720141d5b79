// Make10's closing step: the board cleared, then the side UI and a normal tray back, score 0, and
// the tutorial ends.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Make10_4 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Make10_4)
  public:
    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine EndLater(Ref<TutorialStep_Make10_4> self);
};

}  // namespace Vantrel
