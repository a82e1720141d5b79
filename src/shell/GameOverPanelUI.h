// The panel a board shows when its game ends: the score counts up, a new best score gets the
// crown, light rays, banner and confetti; then the menu and replay buttons grow in.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "shell/NumberUI.h"

class GameOverPanelUI : public PopupUI {
    COMPONENT(GameOverPanelUI)
  public:
    Ref<NumberUI> scoreUI;
    Ref<Button> backMainMenuButton;  // inside a holder that is scaled
    Ref<Button> replayButton;        // inside a holder that is scaled
    Ref<GameObject> crown;
    Ref<GameObject> lightRays;
    Ref<GameObject> newBanner;

    using PopupUI::Show;
    void Awake() override;
    void Show(bool hasNewHighScore, Action onCompleted);
    void AnimateScore(Action onComplete);
    void ShowCrownAnimation();
    void ShowButtons();
    // The menu button; without one the panel keeps the key, since the game has ended.
    bool OnBack() override { return Press(backMainMenuButton); }

  private:
    void SetHolderScale(float scale);
    ConnectionBag connections_;
};
