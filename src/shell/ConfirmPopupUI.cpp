/*
 * Ask stores the action and opens the popup; the confirm button ends it through Confirm, the
 * cancel button and Back through Cancel. Both empty onConfirm_ before hiding, so an answered
 * question leaves no action behind for the next one.
 */
#include "shell/ConfirmPopupUI.h"

void ConfirmPopupUI::Awake() {
    PopupUI::Awake();
    if (!instance_) instance_ = this;
    Ref<ConfirmPopupUI> self(this);
    if (confirmButton)
        connections_.Add(confirmButton->onClick.Subscribe([self] {
            if (self) self->Confirm();
        }));
    if (cancelButton)
        connections_.Add(cancelButton->onClick.Subscribe([self] {
            if (self) self->Cancel();
        }));
}

void ConfirmPopupUI::OnDestroy() {
    PopupUI::OnDestroy();
    // Only the popup that holds the slot clears it; a second one, which Awake did not register,
    // leaves it alone.
    if (instance_.Get() == this) instance_.Reset();
}

void ConfirmPopupUI::Ask(const std::string& title, const std::string& message,
                         const std::string& confirmCaption, Action onConfirm, bool cancelFocused) {
    if (titleText) titleText->text = title;
    if (messageText) messageText->text = message;
    if (confirmLabel) confirmLabel->text = confirmCaption;
    onConfirm_ = std::move(onConfirm);
    // The keys start on the action the player asked for; Escape still backs out.
    Button* focus = cancelFocused ? cancelButton.Get() : confirmButton.Get();
    if (focus) firstSelected = focus->gameObject();
    Show(nullptr, true);
}

void ConfirmPopupUI::Confirm() {
    // Taken out before Hide, so an action that asks a new question does not have its successor's
    // action wiped.
    Action action = std::move(onConfirm_);
    onConfirm_ = nullptr;
    Hide(std::move(action), false);
}

void ConfirmPopupUI::Cancel() {
    onConfirm_ = nullptr;
    Hide(nullptr, false);
}

bool ConfirmPopupUI::OnBack() {
    Cancel();
    return true;
}
