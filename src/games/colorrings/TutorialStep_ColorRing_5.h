// ColorRings' closing step: the side UI back, the score from nothing and the first piece of the
// real game, then the tutorial ends.
#pragma once
#include "games/colorrings/FieldPreset_ColorRing.h"
#include "tutorial/TutorialStepAbstract.h"

class TutorialStep_ColorRing_5 : public Vantrel::TutorialStepAbstract {
    COMPONENT(TutorialStep_ColorRing_5)
  public:
    TutorialStep_ColorRing_5() = default;
    TutorialStep_ColorRing_5(const TutorialStep_ColorRing_5& o)
        : TutorialStepAbstract(o), fieldPreset(o.fieldPreset) {}

    // Its third fixed piece, when it has one, opens the real game; else a piece is dealt.
    FieldPreset_ColorRing fieldPreset;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static Routine EndLater(Ref<TutorialStep_ColorRing_5> self);
};
