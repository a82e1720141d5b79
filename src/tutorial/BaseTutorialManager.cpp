/*
 * Loads the saved step in Init and writes it back when the tutorial ends or the component is
 * disabled mid-way. A currentStep of -1 means not started, and one equal to totalSteps means
 * completed.
 */
#include "tutorial/BaseTutorialManager.h"

#include "engine/Prefs.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

bool BaseTutorialManager::skipAll = false;

void BaseTutorialManager::Init() {
    if (isTesting) Prefs::DeleteKey(SAVED_TUTORIAL_STEP_KEY);
    totalSteps = int(tutorialStepList.size());
    currentStep = skipAll ? totalSteps : Prefs::GetInt(SAVED_TUTORIAL_STEP_KEY, TUTORIAL_NOT_STARTED);
}

void BaseTutorialManager::BeginTutorial() {
    OnTutorialStart.Invoke();
    // Must come before currentStep is reset, or the running step could no longer be found through
    // it.
    if (TutorialStepAbstract* s = StepAt(currentStep); s && s->IsRunning()) s->Interrupt();
    if (totalSteps <= 0) return;
    currentStep = 0;
    ShowLineOf(0);
    if (TutorialStepAbstract* first = StepAt(0)) first->Begin(false);
}

void BaseTutorialManager::ContinueTutorial() {
    OnTutorialContinue.Invoke();
    TutorialStepAbstract* s = StepAt(currentStep);
    if (!s) return;
    if (s->IsRunning()) s->Interrupt();
    ShowLineOf(currentStep);
    s->Begin(true);
}

void BaseTutorialManager::EndTutorial() {
    OnTutorialEnd.Invoke();
    currentStep = totalSteps;
    HideDialogue();
    if (!skipAll) Prefs::SetInt(SAVED_TUTORIAL_STEP_KEY, totalSteps);
}

void BaseTutorialManager::OnDisable() {
    // A tutorial that has not started or has ended is on no valid step, so a stored completion is
    // not overwritten here.
    if (!ValidStep(currentStep)) return;
    if (TutorialStepAbstract* s = StepAt(currentStep); s->IsRunning()) s->Interrupt();
    HideDialogue();
    if (!skipAll) Prefs::SetInt(SAVED_TUTORIAL_STEP_KEY, currentStep);
}

}  // namespace Vantrel
