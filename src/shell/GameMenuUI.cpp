#include "shell/GameMenuUI.h"

#include "shell/GameManager.h"

void GameMenuUI::Start() {
    if (!backButton) return;
    connections_.Add(backButton->onClick.Subscribe([] {
        GameManager* m = GameManager::Instance();
        if (!m) return;
        m->ResumeGame();
        m->ShowMainMenu();
    }));
}

void GameMenuUI::WirePlayButton(const Ref<Button>& playClassic) {
    if (!playClassic) return;
    Ref<GameMenuUI> self(this);
    connections_.Add(playClassic->onClick.Subscribe([self] {
        if (self) self->Hide(nullptr, false);
    }));
}
