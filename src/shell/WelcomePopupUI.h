// The first-run terms and age panel: shown on every launch until accepted once; stores the
// acceptance and the age the player chose.
#pragma once
#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Slider.h"
#include "engine/Text.h"

class WelcomePopupUI : public PopupUI {
    COMPONENT(WelcomePopupUI)
  public:
    static constexpr const char* kAcceptedKey = "TOS_Privacy_Brixora";
    static constexpr const char* kAgeKey = "userAge";

    Ref<Text> yearOldText;
    Ref<Slider> yearOldSlider;
    Ref<Button> acceptButton;
    // The terms of use and the privacy notice (each carries a LegalLinkButton).
    Ref<Button> termsButton, privacyButton;

    void Start() override;
    // The terms must be accepted with the button; Escape asks whether to quit instead.
    bool OnBack() override;
    void OnSliderChanged(float value);
    void Accept();

  private:
    ConnectionBag connections_;
};
