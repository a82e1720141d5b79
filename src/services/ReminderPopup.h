// The reminders question; its two buttons answer it through NotificationsSender.
#pragma once
#include "engine/PopupUI.h"

class ReminderPopup : public PopupUI {
    COMPONENT(ReminderPopup)
};
