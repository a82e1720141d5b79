// The pause panel: resume, home (the game's menu), restart, close, and the sound and vibration
// switches.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "shell/IconSprite.h"

class PausePanelUI : public PopupUI {
    COMPONENT(PausePanelUI)
  public:
    Ref<Button> resumeButton, homeButton, restartButton, closeButton;
    Ref<Button> soundSettingButton;
    Ref<IconSprite> sfxIcon;
    Ref<Button> vibrationSettingButton;
    Ref<IconSprite> vibrationIcon;

    void Start() override;
    // Always opens with its animation.
    void Show(Action onCompleted = nullptr, bool useAnimation = true) override;
    void RefreshIcons();
    // Resumes, as the close button.
    bool OnBack() override;

  private:
    void Wire(const Ref<Button>& button, std::function<void(PausePanelUI&)> action);
    ConnectionBag connections_;
};
