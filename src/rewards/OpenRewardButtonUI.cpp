/*
 * Keeps the menu button's badge in step with DailyRewardManager. Start, OnEnable, regained focus
 * and the manager's Changed event all lead to Refresh, which sets the badge and restarts Poll, so
 * one routine runs with a wait computed from the present state.
 */
#include "rewards/OpenRewardButtonUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/TimeMethods.h"

using DailyRewards::DailyRewardManager;

void OpenRewardButtonUI::Start() {
    if (dailyRewardNotificationGO) dailyRewardNotificationGO->SetActive(false);
    if (openDailyRewardButton)
        click_ = openDailyRewardButton->onClick.Subscribe([] {
            if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->ShowPopup();
        });
    if (DailyRewardManager* manager = DailyRewardManager::Instance()) {
        Ref<OpenRewardButtonUI> self(this);
        changed_ = manager->Changed.Subscribe([self] {
            if (self && self->isActiveAndEnabled()) self->Refresh();
        });
    }
    Refresh();
}

void OpenRewardButtonUI::OnEnable() {
    // The first enabling is left to Start, which subscribes and then refreshes itself.
    if (startCalled()) Refresh();
}

void OpenRewardButtonUI::OnApplicationFocus(bool focused) {
    if (focused && startCalled() && isActiveAndEnabled()) Refresh();
}

// The badge as it is now, and the next look timed from here.
void OpenRewardButtonUI::Refresh() {
    UpdateBadge();
    StopCoroutine(poll_);
    poll_ = StartCoroutine(Poll());
}

float OpenRewardButtonUI::SecondsToNextLook() const {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    // Nothing to count down to, so only the slow look remains; a claim raises Changed, which
    // restarts the wait.
    if (!manager || manager->TimeExpired()) return kLongestWait;
    const double left =
        double(manager->RemainingTicks()) / double(DailyRewards::TimeMethods::kTicksPerSecond);
    // A little past the moment, so the look finds the reward due rather than a hair early.
    return float(std::clamp(left + 0.01, double(kRefresh) / 10, double(kLongestWait)));
}

Routine OpenRewardButtonUI::Poll() {
    for (;;) {
        co_await WaitForSecondsRealtime{SecondsToNextLook()};
        timer = 0;
        UpdateBadge();
    }
}

void OpenRewardButtonUI::UpdateBadge() {
    if (!dailyRewardNotificationGO) return;
    DailyRewardManager* manager = DailyRewardManager::Instance();
    dailyRewardNotificationGO->SetActive(manager && manager->TimeExpired());
}
