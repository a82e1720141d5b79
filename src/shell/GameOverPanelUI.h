// The panel a board shows when its game ends: the score counts up, a new best score gets the
// crown, light rays, banner and confetti; then the menu and replay buttons grow in.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "shell/NumberUI.h"

class GameOverPanelUI : public PopupUI {
    COMPONENT(GameOverPanelUI)
  public:
    Ref<NumberUI> scoreUI;
    Ref<Text> bestScoreText;         // the best score, shown whether or not this game beat it
    Ref<Button> backMainMenuButton;  // inside a holder that is scaled
    Ref<Button> replayButton;        // inside a holder that is scaled
    Ref<GameObject> crown;
    Ref<GameObject> lightRays;
    Ref<GameObject> newBanner;
    // Without a new best no ribbon crosses the crown's foot: the resting crown sits this much lower.
    float plainCrownDrop = 0;
    // The crown pops up this big and this much below its rest, clear of the title above it.
    float crownPopScale = 1.2f;
    float crownPopDrop = 0;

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
