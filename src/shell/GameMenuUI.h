// Base of each game's start menu: the back button resumes and returns to the main menu.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"

class GameMenuUI : public PopupUI {
  public:
    Ref<Button> backButton;

    void Start() override;
    // Back to the main menu, as the back button.
    bool OnBack() override;
    // The play button reads "Continue" while a saved game waits underneath, else "Play".
    void SetResumes(bool resumes);
    bool Resumes() const { return resumes_; }

  protected:
    static void BackToMainMenu();
    // The play button hides the menu; the board underneath is already running.
    void WirePlayButton(const Ref<Button>& playClassic);
    ConnectionBag connections_;

  private:
    void ShowCaption();
    Ref<Button> play_;
    bool resumes_ = false;
};
