// A board's tutorial manager: remembers under its own preference key how far the player got, so a
// completed tutorial stays completed and one left mid-way starts again from its first step.
#pragma once
#include "tutorial/TutorialManager.h"

namespace Vantrel {

class BaseTutorialManager : public TutorialManager {
    COMPONENT(BaseTutorialManager)
  public:
    static constexpr int TUTORIAL_NOT_STARTED = -1;
    // Set for a run (--skip-tutorials): every manager reads as completed, nothing is stored.
    static bool skipAll;

    std::string SAVED_TUTORIAL_STEP_KEY = "SAVED_TUTORIAL_STEP_KEY";
    // Erases the stored step at start so the tutorial runs on every visit.
    bool isTesting = false;

    // The key a board's manager uses: its game id in it, so each game teaches itself once.
    static std::string KeyFor(const std::string& gameId) { return "SAVED_TUTORIAL_STEP_KEY_" + gameId; }

    void Awake() override { Init(); }
    void OnDisable() override;

    void Init();
    void BeginTutorial() override;
    void ContinueTutorial() override;
    void EndTutorial() override;
};

}  // namespace Vantrel
