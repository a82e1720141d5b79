// The settings popup: sound and vibration switches, privacy and terms links, the progress reset
// (asked first), the version.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"
#include "shell/IconSprite.h"

class SettingPopupUI : public PopupUI {
    COMPONENT(SettingPopupUI)
  public:
    Ref<Button> closeButton;
    Ref<Button> soundSettingButton;
    Ref<IconSprite> sfxIcon;
    Ref<Button> vibrationSettingButton;
    Ref<IconSprite> vibrationIcon;
    Ref<Button> privacyButton, termOfServiceButton;  // each carries a LegalLinkButton
    Ref<Button> resetProgressButton;
    Ref<Text> gameVersion;

    void Start() override;
    bool OnBack() override { return Press(closeButton) || PopupUI::OnBack(); }
    // Always opens with its animation.
    void Show(Action onCompleted = nullptr, bool useAnimation = false) override;
    void RefreshIcons();
    // The question before GameManager::ResetProgress; Cancel has the keys' focus.
    void AskToResetProgress();

  private:
    ConnectionBag connections_;
};
