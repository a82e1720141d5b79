/*
 * Follows two events: an update of the progress makes Refresh bind to the current game's state,
 * and an update of that state redraws the number. Value is virtual, so a derived counter can show
 * another number by the same path.
 */
#include "shell/ScoreCounterUI.h"

#include "progress/GameState.h"
#include "progress/PlayerProgress.h"

int64_t ScoreCounterUI::Value() const {
    return currentGameState ? currentGameState->Score() : 0;
}

void ScoreCounterUI::Start() {
    if (!numberUI) numberUI = GetComponent<NumberUI>();
    Refresh();
    Ref<ScoreCounterUI> self(this);
    progressConnection_ = PlayerProgress::Current().DataUpdatedEvent.Subscribe([self] {
        if (self) self->Refresh();
    });
}

void ScoreCounterUI::OnDestroy() {
    progressConnection_.Disconnect();
    stateConnection_.Disconnect();
}

void ScoreCounterUI::Refresh() {
    PlayerProgress& progress = PlayerProgress::Current();
    auto state = progress.GetGameState<GameState>(progress.CurrentGameId());
    // With no state for the current game, the earlier binding and number stay.
    if (!state) return;
    // The old state is let go first, so a game left behind no longer redraws the number.
    stateConnection_.Disconnect();
    currentGameState = state;
    ShowValue();
    Ref<ScoreCounterUI> self(this);
    stateConnection_ = state->StateUpdate.Subscribe([self] {
        if (self) self->ShowValue();
    });
}

void ScoreCounterUI::ShowValue() {
    if (numberUI) numberUI->SetValue(int32_t(Value()));
}
