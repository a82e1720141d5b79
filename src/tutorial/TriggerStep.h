// Moves on when the pointer enters the step's area of the screen (its own rectangle, or that of
// `mCollider` when one is set).
#pragma once
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class TriggerStep : public TutorialStepAbstract {
    COMPONENT(TriggerStep)
  public:
    TriggerStep() = default;
    TriggerStep(const TriggerStep& o) : TutorialStepAbstract(o), mCollider(o.mCollider) {}

    Ref<GameObject> mCollider;

    void Begin(bool continuing = false) override;
    void Update() override;

  private:
    bool Inside() const;
    // Entering means crossing in: a pointer already inside when the step began must leave first.
    bool wasInside = false;
};

}  // namespace Vantrel
