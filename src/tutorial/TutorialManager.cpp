/*
 * Drives a tutorial through currentStep: starting, moving on and moving back go through BeginStep,
 * which shows the step's line and then begins the step, while moving on from the last step goes to
 * EndTutorial. BeginStep does not stop the step before it, so that step must already have ended or
 * been interrupted; StartTutorialFromStep sees to this itself. Running steps and LingerLine share
 * one dialogue panel, and a single timer, linger, takes a lingering line down.
 */
#include "tutorial/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "tutorial/TutorialStepAbstract.h"

namespace Vantrel {

TutorialManager::TutorialManager(const TutorialManager& o)
    : BoardTutorial(o),
      tutorialStepList(o.tutorialStepList),
      dialoguePanel(o.dialoguePanel),
      dialogueText(o.dialogueText),
      totalSteps(o.totalSteps) {}

TutorialStepAbstract* TutorialManager::StepAt(int step) const {
    return ValidStep(step) ? tutorialStepList[size_t(step)].Get() : nullptr;
}

void TutorialManager::BeginTutorial() {
    OnTutorialStart.Invoke();
}

void TutorialManager::ContinueTutorial() {
    OnTutorialContinue.Invoke();
}

void TutorialManager::EndTutorial() {
    OnTutorialEnd.Invoke();
}

// OnBeginStep is raised while currentStep still names the step before. The line goes up before
// Begin, because a step that finishes inside Begin moves on at once, and the next step's line must
// be the one left showing.
void TutorialManager::BeginStep(int step, bool continueStep) {
    if (step < 0 || step >= totalSteps) return;
    OnBeginStep.Invoke();
    currentStep = step;
    ShowLineOf(step);
    if (TutorialStepAbstract* s = StepAt(step)) s->Begin(continueStep);
}

void TutorialManager::InterruptStep(int step) {
    TutorialStepAbstract* s = StepAt(step);
    if (!s || !s->IsRunning()) return;
    OnStepInterrupt.Invoke();
    s->Interrupt();
}

void TutorialManager::StartTutorialFromStep(int step, bool continuing) {
    if (step < 0 || step >= totalSteps) {
        Log::Warning("step " + std::to_string(step) +
                     " is not a valid step. Total Number of steps: " + std::to_string(totalSteps));
        return;
    }
    // Comes after the range check, so a bad step number leaves the running step alone.
    InterruptStep(currentStep);
    OnTutorialStart.Invoke();
    BeginStep(step, continuing);
}

void TutorialManager::MoveToNextStep() {
    // With three steps, moving on from step 2 makes next 3, which ends the tutorial.
    const int next = currentStep + 1;
    if (next == totalSteps) {
        EndTutorial();
    } else if (next < totalSteps) {
        BeginStep(next);
    } else {
        Log::Warning("Attempted to move past total number of steps, Current Step set to " +
                     std::to_string(totalSteps));
        currentStep = totalSteps;
    }
}

void TutorialManager::MoveToPreviousStep() {
    const int previous = currentStep - 1;
    if (previous >= totalSteps) {
        currentStep = totalSteps;
        EndTutorial();
    } else if (previous >= 0) {
        BeginStep(previous);
    } else {
        currentStep = 0;
        Log::Warning("Attempted to Move to negative number, Current Step set to 0");
    }
}

void TutorialManager::LingerLine(const std::string& line, float seconds, std::function<void()> then) {
    // An earlier timer would hide the new line too soon; stopping it also drops the `then` it
    // carried.
    StopCoroutine(linger);
    if (line.empty() || !dialoguePanel) {
        if (then) then();
        return;
    }
    if (dialogueText) dialogueText->text = line;
    dialoguePanel->SetActive(true);
    linger = StartCoroutine(HideLater(Ref<TutorialManager>(this), seconds, std::move(then)));
}

Routine TutorialManager::HideLater(Ref<TutorialManager> self, float seconds, std::function<void()> then) {
    co_await WaitForSeconds{seconds};
    // The manager may be destroyed during the wait; `then` is not run in that case.
    if (!self) co_return;
    self->HideDialogue();
    if (then) then();
}

void TutorialManager::ShowLineOf(int step) {
    StopCoroutine(linger);
    const TutorialStepAbstract* s = StepAt(step);
    if (!s || s->line.empty()) return;
    if (dialogueText) dialogueText->text = s->line;
    if (dialoguePanel) dialoguePanel->SetActive(true);
}

void TutorialManager::HideDialogue() {
    if (dialoguePanel) dialoguePanel->SetActive(false);
}

}  // namespace Vantrel
