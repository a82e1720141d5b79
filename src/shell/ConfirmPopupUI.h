// A small yes-or-no question over whatever is open: quitting from the main menu, restarting a
// game from the pause panel. The confirm button runs the action after the popup closed; the
// cancel button, Escape and Back only close it.
#pragma once
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/Text.h"

class ConfirmPopupUI : public PopupUI {
    COMPONENT(ConfirmPopupUI)
  public:
    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Button> confirmButton;
    Ref<Text> confirmLabel;
    Ref<Button> cancelButton;

    // The one in the main scene, if any.
    static ConfirmPopupUI* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    // Opens the question; `onConfirm` runs once, only when the player confirms. A question whose
    // action cannot be undone starts the keys on Cancel.
    void Ask(const std::string& title, const std::string& message, const std::string& confirmCaption,
             Action onConfirm, bool cancelFocused = false);
    bool OnBack() override;
    bool IsAsking() const { return IsShown(); }

  private:
    void Confirm();
    void Cancel();
    Action onConfirm_;
    ConnectionBag connections_;
    static inline Ref<ConfirmPopupUI> instance_;
};
