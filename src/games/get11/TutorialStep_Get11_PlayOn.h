// Get11Blocks' closing step: once the lesson's merge and refill have settled the score starts from
// nothing; when its line has been read the side UI comes back and the game goes on from the
// lesson's board.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Get11_PlayOn : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Get11_PlayOn)
  public:
    TutorialStep_Get11_PlayOn() = default;
    TutorialStep_Get11_PlayOn(const TutorialStep_Get11_PlayOn& o) : TutorialStepAbstract(o), time(o.time) {}

    // How long its line stays before the tutorial ends.
    float time = 2;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine Settle(Ref<TutorialStep_Get11_PlayOn> self);
};

}  // namespace Vantrel
