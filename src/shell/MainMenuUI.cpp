/*
 * Wires the menu's buttons and counts clicks on both hidden ones in a single shared counter, which
 * Update clears when its timer passes the window. Back goes through the confirm popup, whose
 * answer leads to Quit, and that flushes the preferences before it requests the end of the app.
 */
#include "shell/MainMenuUI.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/GameManager.h"
#include "shell/HiddenPopup.h"
#include "shell/MobileDebug.h"

void MainMenuUI::Start() {
    if (settingButton)
        connections_.Add(settingButton->onClick.Subscribe([] {
            if (GameManager* m = GameManager::Instance()) m->ShowSettingPopup();
        }));
    Ref<MainMenuUI> self(this);
    if (hiddenButton)
        connections_.Add(hiddenButton->onClick.Subscribe([self] {
            if (self)
                self->HiddenClick([] {
                    if (HiddenPopup* p = HiddenPopup::Instance()) p->Show();
                });
        }));
    if (openDebugPopup)
        connections_.Add(openDebugPopup->onClick.Subscribe([self] {
            if (self)
                self->HiddenClick([] {
                    if (MobileDebug* p = MobileDebug::Instance()) p->Show();
                });
        }));
}

bool MainMenuUI::OnBack() {
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    if (!confirm) return false;
    confirm->Ask("Quit?", "Leave Brixora for now?\nYour games are kept.", "Quit", Quit);
    return true;
}

void MainMenuUI::Quit() {
    Prefs::FlushIfDirty();
    Engine::Instance().quitRequested = true;
}

void MainMenuUI::Update() {
    // The window runs on by itself and is not started by a click: four clicks at 9 s and a fifth
    // at 11 s fall into two windows and open nothing.
    timer += Time::deltaTime;
    if (timer <= kHiddenWindow) return;
    hiddenClickCount = 0;
    timer = 0;
}

void MainMenuUI::HiddenClick(const std::function<void()>& target) {
    // The first four clicks only raise the counter to 4; the fifth finds it there, resets it and
    // calls the target.
    if (hiddenClickCount != 4) {
        ++hiddenClickCount;
        return;
    }
    hiddenClickCount = 0;
    if (target) target();
}
