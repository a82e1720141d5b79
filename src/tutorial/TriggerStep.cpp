/*
 * Ends the step in the frame the pointer crosses into an area, by comparing its position with the
 * previous frame's.
 */
#include "tutorial/TriggerStep.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"

namespace Vantrel {

bool TriggerStep::Inside() const {
    const GameObject* area = mCollider ? mCollider.Get() : gameObject();
    const Vec2 world = Engine::Instance().ScreenToWorld(EventSystem::PointerPosition());
    // An inactive area counts as outside, so activating it under the pointer counts as entering.
    return area->activeInHierarchy() && area->transform().ContainsWorldPoint(world);
}

void TriggerStep::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    wasInside = Inside();
}

void TriggerStep::Update() {
    if (!mRunning) return;
    const bool inside = Inside();
    const bool entered = inside && !wasInside;
    wasInside = inside;
    if (!entered) return;
    End();
    // End is not overridden in this class, so moving on happens here.
    MoveToNextStep();
}

}  // namespace Vantrel
