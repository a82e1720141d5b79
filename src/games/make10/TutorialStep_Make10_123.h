// Make10's teaching step: a fixed board and a fixed bar, and the hand showing where to drop it so
// that its row makes 10; the board takes that drop only and is cleared before the script goes on.
#pragma once
#include "board/FieldPresetSO.h"
#include "games/make10/FigureMake10SO.h"
#include "tutorial/TutorialTrayStep.h"

namespace Vantrel {

class TutorialStep_Make10_123 : public TutorialTrayStep {
    COMPONENT(TutorialStep_Make10_123)
  public:
    TutorialStep_Make10_123() = default;
    TutorialStep_Make10_123(const TutorialStep_Make10_123& o)
        : TutorialTrayStep(o), fieldPreset(o.fieldPreset), figurePreset(o.figurePreset) {}

    FieldPresetSO fieldPreset;
    FigureMake10SO figurePreset;

    void Begin(bool continuing = false) override;
    void End() override;

  protected:
    BaseGameController<void>* Board() const override;
    FigureController* LessonFigure() const override;
    void OnTaughtDrop() override;

  private:
    static constexpr int kSlot = 1;
    static Routine ClearThenEnd(Ref<TutorialStep_Make10_123> self);
};

}  // namespace Vantrel
