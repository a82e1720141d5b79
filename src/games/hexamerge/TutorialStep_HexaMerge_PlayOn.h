// HexaMerge's closing step: once the lesson's move has played out its board goes, and a new game
// is dealt as on any first play (score 0, the five starting blocks, two previews), saved.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_HexaMerge_PlayOn : public TutorialStepAbstract {
    COMPONENT(TutorialStep_HexaMerge_PlayOn)
  public:
    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine ClearThenEnd(Ref<TutorialStep_HexaMerge_PlayOn> self);
};

}  // namespace Vantrel
