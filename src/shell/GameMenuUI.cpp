/*
 * Sends the back button and the back key through one handler, which resumes play before showing
 * the main menu.
 */
#include "shell/GameMenuUI.h"

#include "shell/GameManager.h"

void GameMenuUI::Start() {
    if (!backButton) return;
    connections_.Add(backButton->onClick.Subscribe(BackToMainMenu));
}

void GameMenuUI::BackToMainMenu() {
    GameManager* m = GameManager::Instance();
    if (!m) return;
    m->ResumeGame();
    m->ShowMainMenu();
}

bool GameMenuUI::OnBack() {
    // When the press is not taken, the same steps run directly, so back still works.
    if (!Press(backButton)) BackToMainMenu();
    return true;
}

void GameMenuUI::WirePlayButton(const Ref<Button>& playClassic) {
    if (!playClassic) return;
    DefaultFocus(playClassic);
    Ref<GameMenuUI> self(this);
    connections_.Add(playClassic->onClick.Subscribe([self] {
        if (self) self->Hide(nullptr, false);
    }));
}
