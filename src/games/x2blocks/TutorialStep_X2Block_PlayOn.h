// X2Blocks' closing step: once the lesson's merge has settled a new game is dealt on a clear board
// (score 0, dealt launcher blocks), the side UI comes back and the tutorial ends; its line stays
// up a moment over the new game.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_X2Block_PlayOn : public TutorialStepAbstract {
    COMPONENT(TutorialStep_X2Block_PlayOn)
  public:
    TutorialStep_X2Block_PlayOn() = default;
    TutorialStep_X2Block_PlayOn(const TutorialStep_X2Block_PlayOn& o)
        : TutorialStepAbstract(o), time(o.time) {}

    // How long its line stays over the new game.
    float time = 2;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine Settle(Ref<TutorialStep_X2Block_PlayOn> self);
};

}  // namespace Vantrel
