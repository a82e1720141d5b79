/*
 * Flips the reminder permission on each press and shows the result in the caption; the state
 * itself lives in NotificationsSender, so the caption is read back from there after a press or a
 * data reset.
 */
#include "services/ReminderSettingButton.h"

#include "services/NotificationsSender.h"
#include "shell/GameManager.h"

void ReminderSettingButton::Start() {
    if (!button) button = GetComponent<Button>();
    Ref<ReminderSettingButton> self(this);
    if (button)
        connections_.Add(button->onClick.Subscribe([self] {
            if (!self) return;
            if (auto* sender = NotificationsSender::Instance())
                sender->PermissionGranted(!sender->hasPermission);
            self->Refresh();
        }));
    connections_.Add(GameManager::OnAllSavedDataDeleted.Subscribe([self] {
        if (self) self->Refresh();
    }));
    Refresh();
}

// Without a sender the caption reads off.
void ReminderSettingButton::Refresh() {
    auto* sender = NotificationsSender::Instance();
    if (caption) caption->text = sender && sender->hasPermission ? "Reminders: on" : "Reminders: off";
}
