// The services' managers and screens: the rating prompt, the reminders question, the reminders
// switch of the settings panel and the reminder controls of the developer panel.
#pragma once

class GameObject;
class NotificationsSender;

namespace ServicesContent {
// The managers go under `managers`; the popups are returned as inactive layers for the scene to wake.
struct Screens {
    GameObject* ratePopup;
    GameObject* reminderPopup;
    NotificationsSender* notifications;
};
Screens BuildServices(GameObject* managers, GameObject* welcomePopup);
// Adds the reminders switch below the sound and vibration rows of the settings panel.
void AddReminderSwitch(GameObject* settingPopup);
// Adds the minutes field, the two send buttons and the opening text to the developer panel.
void AddReminderControls(GameObject* hiddenPopup, NotificationsSender& sender);
}  // namespace ServicesContent
