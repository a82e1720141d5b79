// A line of text in a panel that waits for any key or press, then moves on.
#pragma once
#include "engine/Event.h"
#include "engine/Text.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

class DialogueStep : public TutorialStepAbstract {
    COMPONENT(DialogueStep)
  public:
    DialogueStep() = default;
    DialogueStep(const DialogueStep& o)
        : TutorialStepAbstract(o),
          dialogueObject(o.dialogueObject),
          panel(o.panel),
          stepText(o.stepText),
          clearTextOnEnd(o.clearTextOnEnd),
          stepEndText(o.stepEndText) {}

    Ref<Text> dialogueObject;
    Ref<GameObject> panel;
    std::string stepText;
    bool clearTextOnEnd = false;
    std::string stepEndText;

    void Start() override;
    void Update() override;
    void Begin(bool continuing = false) override;
    void Interrupt() override;
    void End() override;

  private:
    // The press that began the step does not also end it.
    long long beganFrame = -1;
    ScopedConnection keyConnection;
    bool keyPressed = false;
};

}  // namespace Vantrel
