#include "tutorial/UIButtonStep.h"

#include "engine/Button.h"

namespace Vantrel {

void UIButtonStep::Start() {
    if (!button) return;
    Ref<UIButtonStep> self(this);
    clickConnection = button->onClick.Subscribe([self] {
        // A click while another step runs is not this step's.
        if (self && self->IsRunning()) self->End();
    });
}

void UIButtonStep::End() {
    TutorialStepAbstract::End();
    MoveToNextStep();
}

}  // namespace Vantrel
