// ColorRings' opening step: the fixed board and the first fixed piece, then straight on.
#pragma once
#include "games/colorrings/FieldPreset_ColorRing.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_ColorRing_1 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_ColorRing_1)
  public:
    TutorialStep_ColorRing_1() = default;
    TutorialStep_ColorRing_1(const TutorialStep_ColorRing_1& o)
        : TutorialStepAbstract(o), fieldPreset(o.fieldPreset) {}

    FieldPreset_ColorRing fieldPreset;

    void Begin(bool continuing = false) override;
};

}  // namespace Vantrel
