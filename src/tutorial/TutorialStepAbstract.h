// One step of a tutorial: begun, interrupted or ended by its manager, it switches the scene
// objects and components it restricts while it runs. A concrete step that finishes calls
// MoveToNextStep after its End.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Vantrel {

class TutorialManager;

class TutorialStepAbstract : public Component {
  public:
    TutorialStepAbstract() = default;
    TutorialStepAbstract(const TutorialStepAbstract& o);

    Event<> OnBegin, OnInterrupt, OnEnd;
    // The line of dialogue shown while this step runs (empty keeps the previous one).
    std::string line;

    TutorialManager* Manager() const { return mTutorialManager.Get(); }
    bool IsRunning() const { return mRunning; }

    void Awake() override;
    void OnDisable() override;

    virtual void Begin(bool continuing = false);
    virtual void Interrupt();
    virtual void End();
    virtual void MoveToNextStep();
    // The step's move is done: its line goes, though the step may still play out.
    void HideLine();
    // Moves on (a closing step: the tutorial ends) and leaves its line up for `seconds`; then
    // `then` runs.
    void MoveOnLeavingLine(float seconds, std::function<void()> then = nullptr);

    // Listed objects are set active (components enabled) to the flag while the step runs and to
    // its opposite after. A flag already listed only changes from false to true.
    GameObject* AddRestriction(GameObject* obj, bool activeOrEnabled);
    Component* AddRestriction(Component* obj, bool activeOrEnabled);

  protected:
    Ref<TutorialManager> mTutorialManager;
    bool mRunning = false;

  private:
    void ApplyRestrictions(bool applying);
    std::vector<std::pair<Ref<GameObject>, bool>> objectRestrictions;
    std::vector<std::pair<Ref<Component>, bool>> componentRestrictions;
};

}  // namespace Vantrel
