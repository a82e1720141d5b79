// Blocks1010's closing step: the side UI and a normal tray back, and the tutorial ends.
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Block1010_4 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Block1010_4)
  public:
    // How long its line stays over the game.
    static constexpr float kLineTime = 1;

    void Begin(bool continuing = false) override;
    void End() override;
};

}  // namespace Vantrel
