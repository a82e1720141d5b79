// X2Blocks' teaching step: the hand taps a fixed spot of the target column until the player
// launches the ready block up that column (by pointer or by keys). Launches go up that column only
// while it runs.
#pragma once
#include "engine/Math.h"
#include "tutorial/HandCursor.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TutorialStep_X2Block_TapInputStep : public TutorialStepAbstract {
    COMPONENT(TutorialStep_X2Block_TapInputStep)
  public:
    TutorialStep_X2Block_TapInputStep() = default;
    TutorialStep_X2Block_TapInputStep(const TutorialStep_X2Block_TapInputStep& o)
        : TutorialStepAbstract(o),
          handCursor(o.handCursor),
          handCursorPosition(o.handCursorPosition),
          targetInputIndex(o.targetInputIndex) {}

    Ref<HandCursor> handCursor;
    // The board cell the fingertip taps.
    Cell handCursorPosition{0, 0};
    int targetInputIndex = -1;
    // The last column aimed at.
    int inputIndex = -1;

    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    void OnUp();
    void Stop();
    static Routine EndWhenLaunched(Ref<TutorialStep_X2Block_TapInputStep> self);
    ScopedConnection dragConnection, upConnection;
};

}  // namespace Vantrel
