// Browsers cannot show a reminder while the page is closed without a push server, so the web build
// has no notification service: the app then does not ask about reminders.
#include "sdk/NotificationService.h"

std::unique_ptr<INotificationService> CreatePlatformNotifications(const std::string&) {
    return CreateNullNotifications();
}

std::unique_ptr<INotificationService> CreateDesktopNotifications(const std::string&) {
    return CreateNullNotifications();
}
