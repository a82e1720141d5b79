/*
 * Connects the settings popup's buttons to the audio switches and the progress reset. The switch
 * states live in AudioManager: a click changes them there, and RefreshIcons reads the sprites
 * back, so the popup keeps no copy of its own. Handlers hold a Ref to the popup and test it before
 * use.
 */
#include "shell/SettingPopupUI.h"

#include "audio/AudioManager.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/GameManager.h"

void SettingPopupUI::Start() {
    DefaultFocus(soundSettingButton);
    Ref<SettingPopupUI> self(this);
    if (closeButton)
        connections_.Add(closeButton->onClick.Subscribe([self] {
            if (self) self->Hide(nullptr, false);
        }));
    if (soundSettingButton)
        connections_.Add(soundSettingButton->onClick.Subscribe([self] {
            if (AudioManager* a = AudioManager::Instance()) a->ChangeSfxState();
            if (self) self->RefreshIcons();
        }));
    if (vibrationSettingButton)
        connections_.Add(vibrationSettingButton->onClick.Subscribe([self] {
            if (AudioManager* a = AudioManager::Instance()) a->ChangeVibrationState();
            if (self) self->RefreshIcons();
        }));
    if (resetProgressButton)
        connections_.Add(resetProgressButton->onClick.Subscribe([self] {
            if (self) self->AskToResetProgress();
        }));
    RefreshIcons();
    if (gameVersion && GameManager::Instance())
        gameVersion->text = "version " + GameManager::Instance()->gameVersion.versionString;
}

void SettingPopupUI::Show(Action onCompleted, bool useAnimation) {
    PopupUI::Show(nullptr, true);
    // The sound and vibration states may have changed since the last opening, so the icons are
    // read again.
    RefreshIcons();
}

void SettingPopupUI::RefreshIcons() {
    AudioManager* a = AudioManager::Instance();
    if (!a) return;
    if (sfxIcon) sfxIcon->SetSprite(a->GetSfxStateSprite());
    if (vibrationIcon) vibrationIcon->SetSprite(a->GetVibrationSprite());
}

void SettingPopupUI::AskToResetProgress() {
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    if (!confirm) return;
    Ref<SettingPopupUI> self(this);
    confirm->Ask(
        "Reset progress?", "Delete all progress? This cannot be undone.", "Delete",
        [self] {
            // Runs only once the question is answered, perhaps after this popup is gone; the reset
            // therefore does not depend on `self`, only the icon refresh does.
            if (GameManager* m = GameManager::Instance()) m->ResetProgress();
            if (self) self->RefreshIcons();
        },
        true);
}
