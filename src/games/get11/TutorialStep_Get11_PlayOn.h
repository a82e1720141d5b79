// Get11Blocks' closing step: once the lesson's merge and refill have settled the score starts from
// nothing, the side UI comes back, the tutorial ends and the game goes on from the lesson's board;
// its line stays up a moment over the game.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Get11_PlayOn : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Get11_PlayOn)
  public:
    TutorialStep_Get11_PlayOn() = default;
    TutorialStep_Get11_PlayOn(const TutorialStep_Get11_PlayOn& o) : TutorialStepAbstract(o), time(o.time) {}

    // How long its line stays over the game.
    float time = 2;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine Settle(Ref<TutorialStep_Get11_PlayOn> self);
};

}  // namespace Vantrel
