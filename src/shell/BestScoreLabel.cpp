#include "shell/BestScoreLabel.h"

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
    auto state = PlayerProgress::Current().GetGameState<GameState>(gameId);
    label->text = prefix + NumberUI::Format(state ? state->TopScore() : 0, "N0");
}
