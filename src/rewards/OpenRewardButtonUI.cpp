/*
 * Keeps the badge in step with the manager by polling: Start and each later enabling update it at
 * once, then restart the Poll routine. A click only asks the manager to show the popup.
 */
#include "rewards/OpenRewardButtonUI.h"

#include "engine/GameObject.h"
#include "rewards/DailyRewardManager.h"

using DailyRewards::DailyRewardManager;

void OpenRewardButtonUI::Start() {
    if (dailyRewardNotificationGO) dailyRewardNotificationGO->SetActive(false);
    if (openDailyRewardButton)
        click_ = openDailyRewardButton->onClick.Subscribe([] {
            if (DailyRewardManager* manager = DailyRewardManager::Instance()) manager->ShowPopup();
        });
    UpdateBadge();
    StopCoroutine(poll_);
    poll_ = StartCoroutine(Poll());
}

void OpenRewardButtonUI::OnEnable() {
    // Before Start has run there is nothing to resume; Start begins the polling itself.
    if (!startCalled()) return;
    UpdateBadge();
    // Stopped first, so that two loops do not run side by side.
    StopCoroutine(poll_);
    poll_ = StartCoroutine(Poll());
}

Routine OpenRewardButtonUI::Poll() {
    for (;;) {
        co_await WaitForSecondsRealtime{kRefresh};
        timer = 0;
        UpdateBadge();
    }
}

void OpenRewardButtonUI::UpdateBadge() {
    if (!dailyRewardNotificationGO) return;
    DailyRewardManager* manager = DailyRewardManager::Instance();
    dailyRewardNotificationGO->SetActive(manager && manager->TimeExpired());
}
