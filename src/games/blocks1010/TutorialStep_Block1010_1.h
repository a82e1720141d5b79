// Blocks1010's teaching step: a fixed board and a fixed figure, and the hand showing where to drop
// it so that it fills the gap; the board takes that drop only.
#pragma once
#include "board/FieldPresetSO.h"
#include "games/blocks1010/FigureBlock1010SO.h"
#include "tutorial/TutorialTrayStep.h"

namespace Vantrel {

class TutorialStep_Block1010_1 : public TutorialTrayStep {
    COMPONENT(TutorialStep_Block1010_1)
  public:
    TutorialStep_Block1010_1() = default;
    TutorialStep_Block1010_1(const TutorialStep_Block1010_1& o)
        : TutorialTrayStep(o), fieldPreset(o.fieldPreset), figurePreset(o.figurePreset) {}

    FieldPresetSO fieldPreset;
    FigureBlock1010SO figurePreset;

    void Begin(bool continuing = false) override;
    void End() override;

  protected:
    BaseGameController<void>* Board() const override;
    FigureController* LessonFigure() const override;
    void OnTaughtDrop() override;

  private:
    static Routine EndLater(Ref<TutorialStep_Block1010_1> self);
};

}  // namespace Vantrel
