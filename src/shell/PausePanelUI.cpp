#include "shell/PausePanelUI.h"

#include "audio/AudioManager.h"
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
    Wire(resumeButton, [](PausePanelUI& p) {
        Resume();
        p.Hide(nullptr, false);
    });
    Wire(homeButton, [](PausePanelUI& p) {
        Resume();
        p.Hide(nullptr, false);
        EventManager::Call_ShowGameMenuEvent();
    });
    Wire(restartButton, [](PausePanelUI& p) {
        Resume();
        p.Hide(nullptr, false);
        EventManager::Call_RestartGame();
    });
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
    RefreshIcons();
}

void PausePanelUI::RefreshIcons() {
    AudioManager* a = AudioManager::Instance();
    if (!a) return;
    if (sfxIcon) sfxIcon->SetSprite(a->GetSfxStateSprite());
    if (vibrationIcon) vibrationIcon->SetSprite(a->GetVibrationSprite());
}

bool PausePanelUI::OnBack() {
    if (Press(closeButton) || Press(resumeButton)) return true;
    Hide(Resume, false);
    return true;
}
