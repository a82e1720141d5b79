// Get11Blocks' teaching step: the hand taps a fixed cell until the player's tap merges a group,
// anywhere on the board; a tap on a lone brick merges nothing and keeps the lesson waiting.
#pragma once
#include "engine/Math.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_Get11_HandTouch : public TutorialStepAbstract {
    COMPONENT(TutorialStep_Get11_HandTouch)
  public:
    TutorialStep_Get11_HandTouch() = default;
    TutorialStep_Get11_HandTouch(const TutorialStep_Get11_HandTouch& o)
        : TutorialStepAbstract(o),
          handCursor(o.handCursor),
          position(o.position),
          targetCoordinate(o.targetCoordinate) {}

    Ref<HandCursor> handCursor;
    // The cell the fingertip taps.
    Cell position{0, 0};
    // Not consulted: a merge anywhere ends the step.
    Cell targetCoordinate{0, 0};

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    void OnMerge(Cell cell);
    void Stop();
    static Routine EndLater(Ref<TutorialStep_Get11_HandTouch> self);
    ScopedConnection mergeConnection;
};

}  // namespace Vantrel
