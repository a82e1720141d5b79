// The main menu: the six game buttons, the settings button and two hidden buttons that open the
// developer panels after five clicks within one fixed ten-second window.
#pragma once
#include <functional>

#include "engine/Button.h"
#include "engine/PopupUI.h"

class MainMenuUI : public PopupUI {
    COMPONENT(MainMenuUI)
  public:
    static constexpr float kHiddenWindow = 10;

    Ref<Button> settingButton;
    Ref<Button> hiddenButton;
    Ref<Button> openDebugPopup;
    int hiddenClickCount = 0;
    float timer = 0;

    void Start() override;
    // The bottom of the screen stack: Escape asks whether to quit.
    bool OnBack() override;
    // Back from a game, the focus is on that game's card.
    bool RemembersFocus() const override { return true; }
    // The question before quitting; false when there is no one to ask (then nothing happens).
    static bool AskToQuit();
    static void Quit();
    void Update() override;
    bool WantsFrames() const override { return false; }  // a timer for the hidden taps
    // One click on either hidden button; the fifth in a row calls `target`.
    void HiddenClick(const std::function<void()>& target);

  private:
    ConnectionBag connections_;
};
