/*
 * Asks the player once about reminders and sends them from coroutines that wait in real time, so a
 * reminder is pending only as long as its coroutine lives. Start chooses the service, restores the
 * stored answer and connects the buttons. PermissionGranted records a new answer, and Show checks
 * it again when a reminder falls due.
 */
#include "services/NotificationsSender.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/PopupUI.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "shell/GameManager.h"
#include "shell/WelcomePopupUI.h"

void NotificationsSender::Start() {
    const bool noService = Settings::GetString(kBusSetting, "") == "none";
    // A service assigned beforehand is kept.
    if (!service)
        service = noService ? CreateNullNotifications()
                            : CreatePlatformNotifications(Settings::GetString(kBusSetting, ""));
    service->Initialize();
    if (openText) openText->text = service->LaunchData();
    // Anything but a stored 1 leaves permission off; -1 also lets the question be scheduled below.
    const int answer = Prefs::GetInt(kPermissionKey, -1);
    hasPermission = answer == 1;
    Ref<NotificationsSender> self(this);
    // After a reset the player is asked again, as on a fresh install; nothing pending is sent.
    connections_.Add(GameManager::OnAllSavedDataDeleted.Subscribe([self] {
        if (!self) return;
        self->hasPermission = false;
        self->CancelAll();
    }));
    if (allowButton)
        connections_.Add(allowButton->onClick.Subscribe([self] {
            if (self) self->PermissionGranted(true);
        }));
    if (denyButton)
        connections_.Add(denyButton->onClick.Subscribe([self] {
            if (self) self->PermissionGranted(false);
        }));
    // Without a notification service there is nothing to ask for (headless runs).
    if (answer != -1 || noService) return;
    // With the terms already accepted, the question comes after askDelay; otherwise it comes half
    // a second after the accept button is pressed.
    if (Prefs::GetInt(WelcomePopupUI::kAcceptedKey, 0) == 1)
        StartCoroutine(AskLater(self, askDelay));
    else if (termsAcceptButton)
        connections_.Add(termsAcceptButton->onClick.Subscribe([self] {
            if (self) self->StartCoroutine(AskLater(self, 0.5f));
        }));
}

// After the delay it polls up to ten times, half a second apart, so a service gets about 5 s more
// to become available. The Ref is tested after each wait because the component may be gone by
// then.
Routine NotificationsSender::AskLater(Ref<NotificationsSender> self, float delay) {
    co_await WaitForSecondsRealtime{delay};
    // Only where reminders can be shown: a desktop without a notification service is not asked.
    for (int i = 0; i < 10 && self && self->service && !self->service->Available(); ++i)
        co_await WaitForSecondsRealtime{0.5f};
    if (self && self->service && self->service->Available()) self->RequestPermission();
}

void NotificationsSender::RequestPermission() {
    // Read again because the player may have answered while AskLater was waiting.
    if (Prefs::GetInt(kPermissionKey, -1) != -1) return;
    if (permissionPopup && !permissionPopup->IsShown()) permissionPopup->Show();
}

void NotificationsSender::PermissionGranted(bool granted) {
    hasPermission = granted;
    Prefs::SetInt(kPermissionKey, granted ? 1 : 0);
    if (permissionPopup && permissionPopup->IsShown()) permissionPopup->Hide();
    // A player who said no gets none, the repeating and focus reminders included.
    if (!granted) CancelAll();
}

// The whole text must be one number: "15" gives 15, while "15m", "-3", an empty text or a number
// too large for int gives 0, which callers treat as nothing to send.
int NotificationsSender::InputMinutes() const {
    if (!input) return 0;
    const std::string& text = input->text;
    int minutes = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (ec != std::errc() || end != text.data() + text.size() || minutes <= 0) return 0;
    return minutes;
}

void NotificationsSender::SendNotification() {
    const int minutes = InputMinutes();
    if (!hasPermission || minutes == 0) return;
    // Each call adds its own pending reminder; 5 minutes waits 300 s.
    StartCoroutine(SendLater(Ref<NotificationsSender>(this), minutes * 60.f, kBody, kCustomData));
}

void NotificationsSender::SendRepeatNotification() {
    const int minutes = InputMinutes();
    if (!hasPermission || minutes == 0) return;
    StopCoroutine(repeating_);  // one repeating reminder, restarted with the new delay
    repeating_ = StartCoroutine(SendRepeating(Ref<NotificationsSender>(this), minutes * 60.f, kRepeatBody));
}

void NotificationsSender::OnApplicationFocus(bool focused) {
    if (focused) {
        // Back in front: the reminder is not needed any more.
        StopCoroutine(minimized_);
        minimized_ = {};
        if (service) service->Initialize();
        return;
    }
    // Losing focus again while a reminder is pending does not start a second one.
    if (!hasPermission || minimized_.Running()) return;
    minimized_ = StartCoroutine(
        SendLater(Ref<NotificationsSender>(this), kMinimizedDelay, kMinimizedBody, kMinimizedData));
}

// Stops a waiting AskLater too, not just the reminders.
void NotificationsSender::CancelAll() {
    StopAllCoroutines();
    minimized_ = {};
    repeating_ = {};
}

// Permission is tested at the due time, since it can be withdrawn during the wait.
void NotificationsSender::Show(const std::string& body, const std::string& data) {
    if (!hasPermission || !service) return;
    service->Show(kTitle, body, data, kIcon);
}

// The strings are taken by value so that the coroutine owns them across the wait.
Routine NotificationsSender::SendLater(Ref<NotificationsSender> self, float delay, std::string body,
                                       std::string data) {
    co_await WaitForSecondsRealtime{delay};
    if (self) self->Show(body, data);
}

// The entered delay applies only to the first reminder; later ones follow every kRepeatInterval
// seconds until the coroutine is stopped or the sender is gone.
Routine NotificationsSender::SendRepeating(Ref<NotificationsSender> self, float first, std::string body) {
    co_await WaitForSecondsRealtime{first};
    while (self) {
        self->Show(body, kCustomData);
        co_await WaitForSecondsRealtime{kRepeatInterval};
    }
}
