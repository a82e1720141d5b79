// Make10's teaching step: a fixed board and a fixed bar, and the hand showing where to drag it
// until the player drops a bar; the board is cleared before the script goes on.
#pragma once
#include "board/FieldPresetSO.h"
#include "games/make10/FigureMake10SO.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

class GameController_Make10;

namespace Vantrel {

class TutorialStep_Make10_123 : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Make10_123)
  public:
    TutorialStep_Make10_123() = default;
    TutorialStep_Make10_123(const TutorialStep_Make10_123& o)
        : TutorialStepAbstract(o),
          fieldPreset(o.fieldPreset),
          figurePreset(o.figurePreset),
          cursor(o.cursor),
          startPosition(o.startPosition),
          endPosition(o.endPosition),
          repeatRate(o.repeatRate) {}

    FieldPresetSO fieldPreset;
    FigureMake10SO figurePreset;
    Ref<HandCursor> cursor;
    // Cells on the board; the hand starts on the fixed bar in tray slot 1 when startPosition is
    // off the board, and stops where a finger drops the bar's first block on endPosition.
    Cell startPosition{-1, -1};
    Cell endPosition;
    float repeatRate = 2;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    static constexpr int kSlot = 1;
    void OnFigureReleased();
    void WatchTheBar(GameController_Make10* board);
    Vec2 StartWorld() const;
    Vec2 EndWorld() const;
    void StopHand();
    static Routine Demonstrate(Ref<TutorialStep_Make10_123> self, float total, float period);
    static Routine ClearThenEnd(Ref<TutorialStep_Make10_123> self);
    static Routine ResumeLater(Ref<TutorialStep_Make10_123> self);
    ScopedConnection releaseConnection;
    ConnectionBag holdConnections;
    bool released = false;
};

}  // namespace Vantrel
