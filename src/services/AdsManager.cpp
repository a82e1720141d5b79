/*
 * Drives the advertising platform from start-up to payment. Start hands over the callback and
 * privacy flags and initializes the platform, OnInitialized waits out a delay, and SetUpAds hooks
 * the events and requests the first loads. From then on events drive the cycle: closing a rewarded
 * or interstitial advertisement loads the next, and a rewarded one ends in PayOut, which uses the
 * type, amount and multiplier fixed before it was shown. Callbacks that touch this object test a
 * Ref first, since they can outlive it.
 */
#include "services/AdsManager.h"

#include <algorithm>

#include "board/Helper.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "progress/PlayerProgress.h"
#include "sdk/AdPlatform.h"
#include "services/RewardedAdsPresetSO.h"
#include "shell/StatusUI.h"
#include "vfx/VfxManager.h"

AdsManager::AdsManager() {
    for (Event<>* e : {&RewardAds_EarnedEvent, &RewardAds_ClosedEvent, &RewardAds_LoadedEvent})
        e->Subscribe([] {});
}

// Delegating gives the copy its own events and listeners. Run state such as setUp_, the banner and
// the connections starts fresh, so a copy does its own set-up. A new setting must be added here by
// hand to survive copying.
AdsManager::AdsManager(const AdsManager& o) : AdsManager() {
    delayForAdsInit = o.delayForAdsInit;
    showAdOpenAds = o.showAdOpenAds;
    timeIntervalShowInterstitialAds = o.timeIntervalShowInterstitialAds;
    debug = o.debug;
}

// Only the instance that wins the claim is registered; Start turns a duplicate away by the same
// rule.
void AdsManager::Awake() {
    if (ClaimInstance()) Advertising::Register(this);
}

IAdPlatform* AdsManager::Platform() const {
    return AdPlatform::Current();
}

// The order is coppa, gdpr, ccpa. Age 12 gives true, false, true; age 15 gives false, false, true;
// age 16 gives false, true, false.
AdsManager::PrivacyFlags AdsManager::PrivacyFor(int age) {
    return {age<13, age> 15, age < 16};
}

void AdsManager::Start() {
    if (!IsInstance()) return;
    // Reference point for ShowInterstitialAds: with a Start at 3 s and an interval of 120,
    // interstitials are held back until 123 s.
    lastTimeShowFullScreenAds = float(Time::realtimeSinceStartup);
    IAdPlatform* platform = Platform();
    if (!platform) {
        Trace("no advertising platform: the app runs without advertisements");
        return;
    }
    Ref<AdsManager> self(this);
    // Registered before Initialize, so an answer given during that call is not missed.
    platform->SetInitializationCallback([self](bool success, const std::string& error) {
        if (self) self->OnInitialized(success, error);
    });
    // A player with no stored age counts as 18. The flags must be in place before Initialize.
    const PrivacyFlags flags = PrivacyFor(Prefs::GetInt("userAge", 18));
    platform->SetChildDirected(flags.coppa);
    platform->SetGdprConsent(flags.gdpr);
    platform->SetDoNotSell(flags.ccpa);
    platform->Initialize();
}

void AdsManager::OnInitialized(bool success, const std::string& error) {
    // A repeated success report is ignored. A failure leaves initialized_ false, so a later
    // success would still be accepted.
    if (initialized_) return;
    if (!success) {
        // Without advertisements until the next start.
        Log::Warning("Advertising could not start: " + error);
        return;
    }
    initialized_ = true;
    // The app-open advertisement skips the delay below, but is set up only when the game open
    // count is above 1.
    if (PlayerProgress::Current().GameOpenCount() > 1) SetUpAppOpenAds();
    Ref<AdsManager> self(this);
    Helper::DelayedCall(this, delayForAdsInit, [self] {
        if (self) self->SetUpAds();
    });
}

void AdsManager::SetUpAds() {
    // A second pass would subscribe the handlers again and run the closing steps twice for one
    // advertisement. The platform test here also covers the set-up methods called below, which use
    // the platform without checking it.
    if (setUp_ || !Platform()) return;
    setUp_ = true;
    SetUpBanner();
    SetUpInterstitial();
    SetUpRewarded();
    SetUpRewardedInterstitial();
}

void AdsManager::SetUpBanner() {
    IAdPlatform* platform = Platform();
    if (bannerAdView) bannerAdView->Destroy();
    bannerAdView = platform->CreateBanner(BannerSize::Standard, AdPosition::BottomCenter);
    if (!bannerAdView) return;
    Ref<AdsManager> self(this);
    connections_.Add(bannerAdView->OnLoaded.Subscribe([self] {
        if (self) self->Trace("banner loaded");
    }));
    connections_.Add(bannerAdView->OnFailedToLoad.Subscribe([self](const std::string& error) {
        if (self) self->Trace("banner failed to load: " + error);
    }));
    bannerAdView->Load();
}

// Handlers are attached before the load, as in the other set-up methods, so an early result still
// finds them. With showAdOpenAds on, the advertisement opens as soon as it is loaded.
void AdsManager::SetUpAppOpenAds() {
    IFullScreenAd& ad = Platform()->AppOpen();
    Ref<AdsManager> self(this);
    connections_.Add(ad.OnLoaded.Subscribe([self] {
        if (self && self->showAdOpenAds) self->ShowAppOpenAds();
    }));
    connections_.Add(ad.OnOpenFailed.Subscribe([self](const std::string&) {
        if (self) self->LoadAppOpenAds();
    }));
    LoadAppOpenAds();
}

void AdsManager::SetUpInterstitial() {
    IFullScreenAd& ad = Platform()->Interstitial();
    // Load failures are left to the platform's own retry; the handlers here cover only closing and
    // failing to open.
    ad.SetRetryAfterLoadFailure(true);
    Ref<AdsManager> self(this);
    connections_.Add(ad.OnClosed.Subscribe([self] {
        if (self) self->LoadInterstitialAd();
    }));
    // One that could not open is used up as well; without a new load no interstitial would come again.
    connections_.Add(ad.OnOpenFailed.Subscribe([self](const std::string&) {
        if (self) self->LoadInterstitialAd();
    }));
    LoadInterstitialAd();
}

// A showing ends in OnClosed or OnOpenFailed. OnEarned only records the reward, and the payment
// waits for OnClosed. Both endings uncover the status panel before paying, and do so even if this
// manager is gone.
void AdsManager::SetUpRewarded() {
    IFullScreenAd& ad = Platform()->Rewarded();
    ad.SetRetryAfterLoadFailure(true);
    Ref<AdsManager> self(this);
    connections_.Add(ad.OnLoaded.Subscribe([self] {
        if (self) self->RewardAds_LoadedEvent.Invoke();
    }));
    // What waits under the advertisement (the status panel's loading state) stands still.
    connections_.Add(ad.OnOpened.Subscribe([] {
        if (StatusUI* status = StatusUI::Instance()) status->SetCovered(true);
    }));
    connections_.Add(ad.OnOpenFailed.Subscribe([self](const std::string& error) {
        if (StatusUI* status = StatusUI::Instance()) status->SetCovered(false);
        if (self) self->OnRewardedOpenFailed(error);
    }));
    connections_.Add(ad.OnEarned.Subscribe([self] {
        if (!self) return;
        self->canEarnAdsReward = true;
        self->RewardAds_EarnedEvent.Invoke();
    }));
    connections_.Add(ad.OnClosed.Subscribe([self] {
        if (StatusUI* status = StatusUI::Instance()) status->SetCovered(false);
        if (self) self->OnRewardedClosed();
    }));
    LoadRewardAd();
}

void AdsManager::SetUpRewardedInterstitial() {
    IFullScreenAd& ad = Platform()->RewardedInterstitial();
    Ref<AdsManager> self(this);
    // Its reward pays nothing; it is only kept loaded.
    connections_.Add(ad.OnClosed.Subscribe([self] {
        if (self) self->LoadRewardedInterstitialAds();
    }));
    connections_.Add(ad.OnOpenFailed.Subscribe([self](const std::string&) {
        if (self) self->LoadRewardedInterstitialAds();
    }));
    LoadRewardedInterstitialAds();
}

bool AdsManager::IsShowingFullScreenAd() const {
    const IAdPlatform* platform = Platform();
    return platform && platform->IsShowingFullScreenAd();
}

// Answers false until SetUpAds has run, even if the platform already holds an advertisement,
// because the handlers that pay for it would not be attached yet.
bool AdsManager::IsRewardedAdsLoaded() const {
    IAdPlatform* platform = Platform();
    return setUp_ && platform && platform->Rewarded().IsLoaded();
}

bool AdsManager::IsRewardedAdReady() const {
    return IsRewardedAdsLoaded() && Helper::IsInternetConnected();
}

// Normal takes its amount from the preset. The other types pay from whatever rewardAmount and
// rewardMultiplier hold, so the caller must set both first.
void AdsManager::ShowRewardedAds(const std::string& adPlacement, RewardedAdsType type) {
    selectedRewardedAdsType = type;
    if (type == RewardedAdsType::Normal) {
        rewardAmount = RewardedAdsPresetSO::Get().diamonsReward;
        rewardMultiplier = 1;
    }
    IAdPlatform* platform = Platform();
    if (!platform) return;
    // Set before Show, because a failure reported during that call is paid only while this flag is
    // on.
    rewardedShowing_ = true;
    Trace("show rewarded advertisement");
    platform->Rewarded().Show(adPlacement);
}

// Listeners run before the payment, so they can still read canEarnAdsReward but see the previous
// payout in diamonHaveJustRewarded. The flag is cleared only after PayOut has used it, so the next
// advertisement starts unearned.
void AdsManager::OnRewardedClosed() {
    RewardAds_ClosedEvent.Invoke();
    PayOut(canEarnAdsReward);
    LoadRewardAd();
    canEarnAdsReward = false;
}

// The caller has already moved on (the day advanced, the popup closed): an advertisement that
// cannot open pays what closing it early would have paid, so nothing is lost.
void AdsManager::OnRewardedOpenFailed(const std::string& error) {
    Trace("rewarded advertisement failed to open: " + error);
    // A failure with no showing under way pays nothing. Otherwise a DailyReward of 10 with
    // multiplier 2 pays 10, and a Normal one pays 0.
    if (rewardedShowing_) PayOut(false);
    Ref<AdsManager> self(this);
    Helper::DelayedCall(this, kRewardedRetryDelay, [self] {
        if (self) self->LoadRewardAd();
    });
}

// Pays by exactly one route: the status panel, else the flying diamonds, else straight into the
// player's progress. The early returns keep one reward from being paid twice. The panel is also
// told of a payout of 0.
void AdsManager::PayOut(bool earned) {
    rewardedShowing_ = false;
    const int payout = Payout(selectedRewardedAdsType, rewardAmount, rewardMultiplier, earned);
    diamonHaveJustRewarded_ = payout;
    Trace("rewarded advertisement pays " + std::to_string(payout));
    if (StatusUI* status = StatusUI::Instance()) {
        status->ShowRewardInfo(payout);
        return;
    }
    // Without the status panel the diamonds still arrive.
    if (payout <= 0) return;
    if (VfxManager* vfx = VfxManager::Instance()) {
        vfx->SpawnDiamonsVfx(payout, {0, 0}, nullptr);
        return;
    }
    PlayerProgress::Current().AddDiamons(payout);
}

// With amount 20 and multiplier 3, UnlockBlock and DailyReward pay 60 when earned and 20 when not.
// Normal ignores the multiplier and pays 20 or 0.
int AdsManager::Payout(RewardedAdsType type, int amount, int multiplier, bool earned) {
    switch (type) {
        case RewardedAdsType::Normal:
            return earned ? amount : 0;
        case RewardedAdsType::UnlockBlock:
        case RewardedAdsType::DailyReward:
            return earned ? amount * multiplier : amount;
    }
    return 0;
}

// A request that comes too early is dropped, not queued.
void AdsManager::ShowInterstitialAds(const std::string& adPlacement) {
    // Counted from the start of the run and never renewed.
    if (Time::realtimeSinceStartup < double(lastTimeShowFullScreenAds) + timeIntervalShowInterstitialAds)
        return;
    IAdPlatform* platform = Platform();
    if (!platform) return;
    Trace("show interstitial");
    platform->Interstitial().Show(adPlacement);
}

void AdsManager::ShowBannerAds(BannerSize size) {
    // Indexed by the numeric value of BannerSize, so the order here must follow that enum and a
    // new size needs its own entry.
    std::shared_ptr<IBannerView>* handles[] = {&standardBannerView, &largeBannerView,
                                               &mediumRectangleBannerView, &smartBannerView,
                                               &adaptiveBannerView};
    if (auto& handle = *handles[int(size)]) handle->Load();
}

void AdsManager::HideAllBannerAds() {
    if (bannerAdView) bannerAdView->Hide();
}

void AdsManager::LoadRewardAd() {
    if (IAdPlatform* platform = Platform()) platform->Rewarded().Load();
}

void AdsManager::LoadInterstitialAd() {
    if (IAdPlatform* platform = Platform()) platform->Interstitial().Load();
}

void AdsManager::LoadRewardedInterstitialAds() {
    if (IAdPlatform* platform = Platform()) platform->RewardedInterstitial().Load();
}

void AdsManager::LoadAppOpenAds() {
    if (IAdPlatform* platform = Platform()) platform->AppOpen().Load();
}

// Unlike interstitials, this and ShowAppOpenAds ignore the time interval; they do nothing unless
// an advertisement is loaded.
void AdsManager::ShowRewardedInterstitialAds(const std::string& adPlacement) {
    IAdPlatform* platform = Platform();
    if (platform && platform->RewardedInterstitial().IsLoaded())
        platform->RewardedInterstitial().Show(adPlacement);
}

void AdsManager::ShowAppOpenAds(const std::string& adPlacement) {
    IAdPlatform* platform = Platform();
    if (platform && platform->AppOpen().IsLoaded()) platform->AppOpen().Show(adPlacement);
}

bool AdsManager::IsRewardedInterstitialAds() const {
    IAdPlatform* platform = Platform();
    return platform && platform->RewardedInterstitial().IsLoaded();
}

// 30 becomes 120 and 20000 becomes 9999. Only the setter applies this; a value written to the
// public field or copied from another instance is taken as it is.
int AdsManager::ClampInterstitialInterval(int time) {
    return std::clamp(time, kMinInterstitialInterval, kMaxInterstitialInterval);
}

void AdsManager::SetTimeIntervalShowInterstitialAds(int time) {
    timeIntervalShowInterstitialAds = ClampInterstitialInterval(time);
}

void AdsManager::Trace(const std::string& text) const {
    if (debug) Log::Info("AdsManager: " + text);
}
