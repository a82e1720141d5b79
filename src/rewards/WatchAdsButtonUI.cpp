#include "rewards/WatchAdsButtonUI.h"

#include "board/Helper.h"
#include "engine/GameObject.h"
#include "services/AdsManager.h"
#include "shell/StatusUI.h"

void WatchAdsButtonUI::Start() {
    if (content) content->SetActive(false);
    CheckRewardedAds();
    StopCoroutine(poll_);
    poll_ = StartCoroutine(Poll());
}

// Routines stop while the button is hidden with its group; shown again, it looks at once.
void WatchAdsButtonUI::OnEnable() {
    if (!startCalled()) return;
    CheckRewardedAds();
    StopCoroutine(poll_);
    poll_ = StartCoroutine(Poll());
}

// Real time: menus shown over a paused game refresh too.
Routine WatchAdsButtonUI::Poll() {
    for (;;) {
        co_await WaitForSecondsRealtime{delayTime};
        timer = 0;
        CheckRewardedAds();
    }
}

void WatchAdsButtonUI::CheckRewardedAds() {
    AdsManager* ads = AdsManager::Instance();
    if (!content || !ads) return;
    content->SetActive(ads->IsRewardedAdReady());
}

void WatchAdsButtonUI::OnClick() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !content || !content->activeSelf()) return;
    // Until the next check it stays away, so a second click cannot ask for the same advertisement.
    content->SetActive(false);
    if (StatusUI* status = StatusUI::Instance()) status->ShowLoadingStatus();
    // On the manager, which outlives a board closed in the meantime.
    Helper::DelayedCall(ads, 1.f, [] {
        if (AdsManager* a = AdsManager::Instance()) a->ShowRewardedAds("", RewardedAdsType::Normal);
    });
}
