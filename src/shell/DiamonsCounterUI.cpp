#include "shell/DiamonsCounterUI.h"

#include "progress/PlayerProgress.h"

// Subscribed while shown, and read again on every showing: deleting the data replaces the
// progress record, and a hidden counter catches up when it comes back.
void DiamonsCounterUI::OnEnable() {
    Refresh();
    Ref<DiamonsCounterUI> self(this);
    updated_ = PlayerProgress::Current().DataUpdatedEvent.Subscribe([self] {
        if (self) self->Refresh();
    });
}

void DiamonsCounterUI::OnDisable() {
    updated_.Disconnect();
    NumberUI::OnDisable();
}

void DiamonsCounterUI::Refresh() {
    SetValue(PlayerProgress::Current().Diamons());
}
