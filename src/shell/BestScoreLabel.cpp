#include "shell/BestScoreLabel.h"

#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "shell/NumberUI.h"

void BestScoreLabel::OnEnable() {
    Refresh();
}

void BestScoreLabel::Refresh() {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    auto state = PlayerProgress::Current().GetGameState<GameState>(gameId);
    label->text = prefix + NumberUI::Format(state ? state->TopScore() : 0, "N0");
}
