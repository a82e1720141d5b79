// ColorRings' step between two placements: once the line the first one made has cleared, the
// second fixed piece goes into the tray, and straight on.
#pragma once
#include "games/colorrings/FieldPreset_ColorRing.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_ColorRing_3 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_ColorRing_3)
  public:
    TutorialStep_ColorRing_3() = default;
    TutorialStep_ColorRing_3(const TutorialStep_ColorRing_3& o)
        : TutorialStepAbstract(o), fieldPreset(o.fieldPreset) {}

    FieldPreset_ColorRing fieldPreset;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  protected:
    // Which of the preset's fixed pieces this step gives.
    virtual size_t PieceIndex() const { return 1; }
    // The board is at rest: give the piece and end.
    virtual void GivePiece();

  private:
    static Routine AfterTheClear(Ref<TutorialStep_ColorRing_3> self);
};

}  // namespace Vantrel
