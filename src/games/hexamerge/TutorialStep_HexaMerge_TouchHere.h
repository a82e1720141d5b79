// HexaMerge's teaching step: the hand taps one spot (a block to pick up, or the cell to send it
// to) until the player clicks it; the board takes no other click meanwhile. The script goes on
// once the move has played.
#pragma once
#include <optional>

#include "board/FieldPresetSO.h"
#include "engine/Math.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_HexaMerge_TouchHere : public TutorialStepAbstract {
    COMPONENT(TutorialStep_HexaMerge_TouchHere)
  public:
    TutorialStep_HexaMerge_TouchHere() = default;
    TutorialStep_HexaMerge_TouchHere(const TutorialStep_HexaMerge_TouchHere& o)
        : TutorialStepAbstract(o),
          cursor(o.cursor),
          cursorPosition(o.cursorPosition),
          cursorNudge(o.cursorNudge),
          targetCoordinate(o.targetCoordinate),
          fieldPreset(o.fieldPreset),
          IsClearAllWhenEnd(o.IsClearAllWhenEnd) {}

    Ref<HandCursor> cursor;  // optional
    Cell cursorPosition;
    // The fingertip's offset from the cell's centre, in cells, so the hand leaves the number
    // readable.
    Vec2 cursorNudge;
    Cell targetCoordinate;  // the one cell the board takes a click on
    std::optional<FieldPresetSO> fieldPreset;
    bool IsClearAllWhenEnd = true;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

    // Seconds from the click to the end of the step.
    static constexpr float kAfterBlock = 0.5f;
    static constexpr float kAfterCell = 4;

  private:
    void OnClick(bool isNumberBlock);
    void StopListening();
    static Routine EndLater(Ref<TutorialStep_HexaMerge_TouchHere> self, float seconds);
    static Routine MoveOnLater(Ref<TutorialStep_HexaMerge_TouchHere> self);
    ScopedConnection clickConnection;
};

}  // namespace Vantrel
