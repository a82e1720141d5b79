/*
 * Holds the life cycle that tutorial steps share: Begin, Interrupt and End set the running flag,
 * switch the restricted objects and components, and raise their event last, so listeners see the
 * new state. Moving on and hiding the line are passed to the manager, which Awake looks up among
 * the parents unless it was set beforehand. Without a manager those calls do nothing.
 */
#include "tutorial/TutorialStepAbstract.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tutorial/TutorialManager.h"

namespace Vantrel {

// The copy starts out not running and without the original's event listeners.
TutorialStepAbstract::TutorialStepAbstract(const TutorialStepAbstract& o)
    : Component(o),
      line(o.line),
      mTutorialManager(o.mTutorialManager),
      objectRestrictions(o.objectRestrictions),
      componentRestrictions(o.componentRestrictions) {}

void TutorialStepAbstract::Awake() {
    if (mTutorialManager) return;
    if (GameObject* parent = gameObject()->parent())
        if (auto* m = parent->GetComponentInParent<TutorialManager>())
            mTutorialManager = Ref<TutorialManager>(m);
    if (!mTutorialManager)
        Log::Error(gameObject()->name +
                   " is not child of a Tutorial Manager and does not have the field set");
}

void TutorialStepAbstract::OnDisable() {
    if (mRunning) Interrupt();
}

void TutorialStepAbstract::Begin(bool) {
    mRunning = true;
    ApplyRestrictions(true);
    OnBegin.Invoke();
}

void TutorialStepAbstract::Interrupt() {
    mRunning = false;
    ApplyRestrictions(false);
    OnInterrupt.Invoke();
}

void TutorialStepAbstract::End() {
    mRunning = false;
    ApplyRestrictions(false);
    OnEnd.Invoke();
}

void TutorialStepAbstract::MoveToNextStep() {
    if (TutorialManager* m = Manager()) m->MoveToNextStep();
}

void TutorialStepAbstract::HideLine() {
    if (TutorialManager* m = Manager()) m->HideLine();
}

void TutorialStepAbstract::MoveOnLeavingLine(float seconds, std::function<void()> then) {
    // Moving on comes first because beginning another step stops the linger timer; a line left up
    // before that would lose both its timer and its `then`.
    MoveToNextStep();
    if (TutorialManager* m = Manager())
        m->LingerLine(line, seconds, std::move(then));
    else if (then)
        then();
}

template <typename T, typename L>
static T* AddTo(L& list, T* obj, bool flag) {
    if (!obj) return obj;
    for (auto& [ref, f] : list)
        if (ref.Get() == obj) {
            f = f || flag;
            return obj;
        }
    list.emplace_back(Ref<T>(obj), flag);
    return obj;
}

GameObject* TutorialStepAbstract::AddRestriction(GameObject* obj, bool activeOrEnabled) {
    return AddTo(objectRestrictions, obj, activeOrEnabled);
}

Component* TutorialStepAbstract::AddRestriction(Component* obj, bool activeOrEnabled) {
    return AddTo(componentRestrictions, obj, activeOrEnabled);
}

// The state from before the step is not remembered: an object listed with true that was already
// active is switched off when the step ends.
void TutorialStepAbstract::ApplyRestrictions(bool applying) {
    for (auto& [go, flag] : objectRestrictions)
        if (go) go->SetActive(applying ? flag : !flag);
    for (auto& [c, flag] : componentRestrictions)
        if (c) c->SetEnabled(applying ? flag : !flag);
}

}  // namespace Vantrel
