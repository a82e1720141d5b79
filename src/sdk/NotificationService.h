// The local notification platform. The desktop has no scheduler of its own, so the app keeps
// the schedule and calls Show when a notification falls due.
#pragma once
#include <memory>
#include <string>

class INotificationService {
  public:
    virtual ~INotificationService() = default;
    // Connects (again), off the calling thread; without a service Show does nothing.
    virtual void Initialize() = 0;
    // `icon` is an icon name of the desktop's theme (the installed app's icon).
    virtual void Show(const std::string& title, const std::string& body, const std::string& customData,
                      const std::string& icon) = 0;
    // True once a connection found a notification service that answers.
    virtual bool Available() const = 0;
    // The custom data of the notification that opened the app; empty when none did.
    virtual std::string LaunchData() const = 0;
};

// freedesktop notifications on the session bus (`busAddress` empty: the user's session bus).
// Calls leave the main thread at once; a missing bus or service is logged once, then ignored.
std::unique_ptr<INotificationService> CreateDesktopNotifications(const std::string& busAddress = "");
// The service of the platform the program runs on: freedesktop notifications on the desktop; in a
// browser none yet (a reminder while the page is closed needs a push server).
std::unique_ptr<INotificationService> CreatePlatformNotifications(const std::string& busAddress = "");
// Shows nothing: headless runs, and a machine without notifications.
std::unique_ptr<INotificationService> CreateNullNotifications();
