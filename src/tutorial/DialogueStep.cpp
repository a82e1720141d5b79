/*
 * Shows a panel with the step's text and ends the step on a key or mouse press. Begin subscribes
 * to key presses, the handler sets a flag, and Update polls that flag together with the mouse
 * button. Interrupt and End both drop the subscription, but just End moves on.
 */
#include "tutorial/DialogueStep.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace Vantrel {

void DialogueStep::Start() {
    if (!panel) return;
    panel->SetParent(gameObject(), 0);
    // Begin may have run before Start, and its panel must then stay up.
    if (!mRunning) panel->SetActive(false);
}

void DialogueStep::Begin(bool continuing) {
    TutorialStepAbstract::Begin(continuing);
    if (dialogueObject) dialogueObject->text = stepText;
    if (panel) panel->SetActive(true);
    beganFrame = Time::frameCount;
    keyPressed = false;
    Ref<DialogueStep> self(this);
    keyConnection = Input::OnKeyDown().Subscribe([self](KeyCode) {
        if (self) self->keyPressed = true;
    });
}

void DialogueStep::Update() {
    if (!mRunning || Time::frameCount == beganFrame) {
        // Without this reset, a key noted in the starting frame would end the step one frame
        // later.
        keyPressed = false;
        return;
    }
    if (keyPressed || Input::GetMouseButtonDown()) End();
}

void DialogueStep::Interrupt() {
    TutorialStepAbstract::Interrupt();
    keyConnection.Disconnect();
    if (panel) panel->SetActive(false);
}

void DialogueStep::End() {
    TutorialStepAbstract::End();
    keyConnection.Disconnect();
    if (dialogueObject) dialogueObject->text = clearTextOnEnd ? std::string() : stepEndText;
    if (panel) panel->SetActive(false);
    MoveToNextStep();
}

}  // namespace Vantrel
