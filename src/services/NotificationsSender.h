// Local reminder notifications. The desktop has no permission dialog, so the player is asked once
// (the answer is stored and can be changed in the settings panel), and the app sends each
// notification itself when it falls due; one still pending when the app quits is dropped.
#pragma once
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/PopupUI.h"
#include "engine/SingletonBehaviour.h"
#include "engine/Text.h"
#include "sdk/NotificationService.h"

class NotificationsSender : public SingletonBehaviour<NotificationsSender> {
    COMPONENT(NotificationsSender)
  public:
    // -1 not asked yet, 0 refused, 1 granted.
    // Run setting: the bus address, "none" for no notifications, unset for the session bus.
    static constexpr const char* kBusSetting = "notifications.bus";
    static constexpr const char* kPermissionKey = "Notifications_Brixora";
    static constexpr const char* kTitle = "Game Title";
    static constexpr const char* kBody = "Notification body";
    static constexpr const char* kRepeatBody = "Repeat Notification";
    static constexpr const char* kMinimizedBody = "App was minimized";
    static constexpr const char* kCustomData = "brixora:reminder";
    static constexpr const char* kMinimizedData = "brixora:minimized";
    // The installed app icon's name (the desktop entry's Icon), shown beside every reminder.
    static constexpr const char* kIcon = "com.brixora.Brixora";
    static constexpr float kMinimizedDelay = 60;
    static constexpr float kRepeatInterval = 30;

    Ref<Text> openText;
    Ref<Text> input;  // whole minutes
    bool hasPermission = false;
    // The question asked once; its buttons call PermissionGranted.
    Ref<PopupUI> permissionPopup;
    Ref<Button> allowButton;
    Ref<Button> denyButton;
    // Pressing it (the terms' accept button) is the moment to ask.
    Ref<Button> termsAcceptButton;
    // Runs after the terms were accepted in an earlier run wait this long before asking.
    float askDelay = 2.0f;
    // Where notifications go; the desktop's session-bus service unless a test puts its own.
    std::shared_ptr<INotificationService> service;

    void Awake() override { ClaimInstance(); }
    void Start() override;
    void OnApplicationFocus(bool focused) override;

    void SendNotification();
    void SendRepeatNotification();
    void PermissionGranted(bool granted);
    // Asks now if the player has not answered yet (after the terms are accepted).
    void RequestPermission();

  private:
    static Routine SendLater(Ref<NotificationsSender> self, float delay, std::string body, std::string data);
    static Routine AskLater(Ref<NotificationsSender> self, float delay);
    static Routine SendRepeating(Ref<NotificationsSender> self, float first, std::string body);
    // Whole minutes above 0 from `input`, else 0.
    int InputMinutes() const;
    void Show(const std::string& body, const std::string& data);
    void CancelAll();

    Coroutine minimized_;
    Coroutine repeating_;
    ConnectionBag connections_;
};
