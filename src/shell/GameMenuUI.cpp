#include "shell/GameMenuUI.h"

#include "engine/Text.h"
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
    if (!Press(backButton)) BackToMainMenu();
    return true;
}

void GameMenuUI::SetResumes(bool resumes) {
    resumes_ = resumes;
    ShowCaption();
}

void GameMenuUI::ShowCaption() {
    if (!play_) return;
    if (auto* label = play_->GetComponentInChildren<Text>(true)) label->text = resumes_ ? "Continue" : "Play";
}

void GameMenuUI::WirePlayButton(const Ref<Button>& playClassic) {
    if (!playClassic) return;
    play_ = playClassic;
    ShowCaption();
    DefaultFocus(playClassic);
    Ref<GameMenuUI> self(this);
    connections_.Add(playClassic->onClick.Subscribe([self] {
        if (self) self->Hide(nullptr, false);
    }));
}
