#include "shell/BestScoreLabel.h"

#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/NumberUI.h"

void BestScoreLabel::OnEnable() {
    Refresh();
    Ref<BestScoreLabel> self(this);
    updated_ = PlayerProgress::Current().DataUpdatedEvent.Subscribe([self] {
        if (self) self->Refresh();
    });
}

void BestScoreLabel::OnDisable() {
    updated_.Disconnect();
}

void BestScoreLabel::Refresh() {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    // The small best-score key, so the menu never reads a whole undo stack.
    label->text = prefix + NumberUI::Format(PlayerProgress::Current().StoredTopScore(gameId), "N0");
}
