// Runs an ordered list of steps: begins, interrupts and moves between them. Boards hold a
// BaseTutorialManager, which also remembers how far the player got.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "shell/BoardTutorial.h"

namespace Vantrel {

class TutorialStepAbstract;

class TutorialManager : public BoardTutorial {
    COMPONENT(TutorialManager)
  public:
    TutorialManager() = default;
    TutorialManager(const TutorialManager& o);

    Event<> OnTutorialStart, OnTutorialContinue, OnBeginStep, OnStepInterrupt, OnTutorialEnd;
    std::vector<Ref<TutorialStepAbstract>> tutorialStepList;
    // The dialogue panel: each step's line is shown in it while the tutorial runs.
    Ref<GameObject> dialoguePanel;
    Ref<Text> dialogueText;

    int CurrentStep() const { return currentStep; }
    void SetCurrentStep(int s) { currentStep = s; }
    int TotalSteps() const { return totalSteps; }
    void SetTotalSteps(int n) { totalSteps = n; }
    const std::vector<Ref<TutorialStepAbstract>>& GetSteps() const { return tutorialStepList; }

    bool InTutorial() const override { return currentStep >= 0 && currentStep < totalSteps; }
    bool IsTutorialCompleted() const override { return currentStep == totalSteps; }

    void BeginTutorial() override;
    virtual void ContinueTutorial();
    virtual void EndTutorial();
    virtual void MoveToNextStep();
    virtual void MoveToPreviousStep();

    // The running step's move is done: its line goes while the step plays out.
    void HideLine() { HideDialogue(); }
    // After the tutorial has ended: `line` stays up for `seconds` over a board that is already the
    // player's, then `then` runs (the side UI it covered comes back, say).
    void LingerLine(const std::string& line, float seconds, std::function<void()> then = nullptr);

    void BeginStep(int step, bool continueStep = false);
    void InterruptStep(int step);
    void StartTutorialFromStep(int step, bool continuing = false);

  protected:
    bool ValidStep(int step) const {
        return step >= 0 && step < totalSteps && step < int(tutorialStepList.size());
    }
    TutorialStepAbstract* StepAt(int step) const;
    // Puts the step's line into the dialogue panel (a step without one keeps the last line).
    void ShowLineOf(int step);
    void HideDialogue();

    int currentStep = -1;
    int totalSteps = 0;

  private:
    static Routine HideLater(Ref<TutorialManager> self, float seconds, std::function<void()> then);
    Coroutine linger;
};

}  // namespace Vantrel
