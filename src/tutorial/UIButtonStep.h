// Moves on when the player clicks `button`.
#pragma once
#include "engine/Button.h"
#include "engine/Event.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class UIButtonStep : public TutorialStepAbstract {
    COMPONENT(UIButtonStep)
  public:
    UIButtonStep() = default;
    // A copy keeps the button but not the click connection; its own Start subscribes it.
    UIButtonStep(const UIButtonStep& o) : TutorialStepAbstract(o), button(o.button) {}

    Ref<Button> button;

    void Start() override;
    // Ends this step before asking the manager for the next.
    void End() override;

  private:
    ScopedConnection clickConnection;
};

}  // namespace Vantrel
