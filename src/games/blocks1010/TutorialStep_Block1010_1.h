// Blocks1010's teaching step: a fixed board and a fixed figure, and the hand showing where to drag
// it until the player drops a figure.
#pragma once
#include "board/FieldPresetSO.h"
#include "games/blocks1010/FigureBlock1010SO.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Block1010_1 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Block1010_1)
  public:
    TutorialStep_Block1010_1() = default;
    TutorialStep_Block1010_1(const TutorialStep_Block1010_1& o)
        : TutorialStepAbstract(o),
          fieldPreset(o.fieldPreset),
          figurePreset(o.figurePreset),
          cursor(o.cursor),
          startPosition(o.startPosition),
          endPosition(o.endPosition),
          repeatRate(o.repeatRate) {}

    FieldPresetSO fieldPreset;
    FigureBlock1010SO figurePreset;
    Ref<HandCursor> cursor;
    // Cells on the board; the hand starts on the fixed figure when startPosition is off the board.
    Cell startPosition{-1, -1};
    Cell endPosition;
    float repeatRate = 2;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    void OnFigureReleased();
    Vec2 StartWorld() const;
    static Routine Demonstrate(Ref<TutorialStep_Block1010_1> self, float total, float period);
    static Routine EndLater(Ref<TutorialStep_Block1010_1> self);
    ScopedConnection releaseConnection;
};

}  // namespace Vantrel
