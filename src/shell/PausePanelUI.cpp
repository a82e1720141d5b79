/*
 * Connects the buttons through Wire, which skips an unset button and keeps a handler from running
 * on a panel that is gone. The handlers that leave the panel also resume the game, while the sound
 * and vibration switches keep it open and redraw their icons.
 */
#include "shell/PausePanelUI.h"

#include "audio/AudioManager.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/EventManager.h"
#include "shell/GameManager.h"

namespace {
void Resume() {
    if (GameManager* m = GameManager::Instance()) m->ResumeGame();
}
}  // namespace

void PausePanelUI::Wire(const Ref<Button>& button, std::function<void(PausePanelUI&)> action) {
    if (!button) return;
    Ref<PausePanelUI> self(this);
    connections_.Add(button->onClick.Subscribe([self, action] {
        if (self) action(*self);
    }));
}

void PausePanelUI::Start() {
    DefaultFocus(resumeButton);
    Wire(resumeButton, [](PausePanelUI& p) {
        Resume();
        p.Hide(nullptr, false);
    });
    Wire(homeButton, [](PausePanelUI& p) {
        Resume();
        p.Hide(nullptr, false);
        // Raised last, so its listeners run with the panel already hidden.
        EventManager::Call_ShowGameMenuEvent();
    });
    // A restart throws the game away: asked first, so a slip costs nothing.
    Wire(restartButton, [](PausePanelUI& p) {
        Ref<PausePanelUI> self(&p);
        // The answer can come after the panel is gone; the restart then still goes ahead and only
        // the hiding is skipped.
        auto restart = [self] {
            Resume();
            if (self) self->Hide(nullptr, false);
            EventManager::Call_RestartGame();
        };
        ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
        // With no popup to ask the question, the restart happens at once.
        if (!confirm) return restart();
        confirm->Ask("Restart?", "This game ends here\nand a new one begins.", "Restart", restart);
    });
    // Resume is passed as the callback here, so it runs only if Hide finds the panel shown, and
    // after the content is off.
    Wire(closeButton, [](PausePanelUI& p) { p.Hide(Resume, false); });
    Wire(soundSettingButton, [](PausePanelUI& p) {
        if (AudioManager* a = AudioManager::Instance()) a->ChangeSfxState();
        p.RefreshIcons();
    });
    Wire(vibrationSettingButton, [](PausePanelUI& p) {
        if (AudioManager* a = AudioManager::Instance()) a->ChangeVibrationState();
        p.RefreshIcons();
    });
    RefreshIcons();
}

void PausePanelUI::Show(Action onCompleted, bool useAnimation) {
    PopupUI::Show(nullptr, true);
    // Read again at each opening, as the sound and vibration states can change while the panel is
    // closed.
    RefreshIcons();
}

void PausePanelUI::RefreshIcons() {
    AudioManager* a = AudioManager::Instance();
    if (!a) return;
    if (sfxIcon) sfxIcon->SetSprite(a->GetSfxStateSprite());
    if (vibrationIcon) vibrationIcon->SetSprite(a->GetVibrationSprite());
}

bool PausePanelUI::OnBack() {
    // A button that takes the press does the work through its own handler; the direct Hide covers
    // a panel where neither does.
    if (Press(closeButton) || Press(resumeButton)) return true;
    Hide(Resume, false);
    return true;
}
