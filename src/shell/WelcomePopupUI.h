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

    void Start() override;
    // The terms must be accepted with the button.
    bool OnBack() override { return false; }
    void OnSliderChanged(float value);
    void Accept();

  private:
    ConnectionBag connections_;
};
