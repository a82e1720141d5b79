// The one way the app uses advertising: starts the platform with privacy flags from the player's
// age, keeps the bottom banner, loads and shows interstitial, rewarded, rewarded-interstitial and
// app-open advertisements, keeps interstitials out of the first minutes of a run, and turns a
// finished rewarded advertisement into diamonds through the status panel. Callers tolerate its
// absence (Instance() may be null). The board shell, a layer below, reaches it as IAdvertising.
#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/SingletonBehaviour.h"
#include "sdk/IAdPlatform.h"
#include "services/RewardedAdsType.h"
#include "shell/Advertising.h"

class AdsManager : public SingletonBehaviour<AdsManager>, public IAdvertising {
    COMPONENT(AdsManager)
  public:
    static constexpr int kMinInterstitialInterval = 120;
    static constexpr int kMaxInterstitialInterval = 9999;
    static constexpr float kRewardedRetryDelay = 30;

    Event<> RewardAds_EarnedEvent;
    Event<> RewardAds_ClosedEvent;
    Event<> RewardAds_LoadedEvent;
    RewardedAdsType selectedRewardedAdsType = RewardedAdsType::Normal;
    int rewardAmount = 0;
    int rewardMultiplier = 1;
    float delayForAdsInit = 20;
    bool showAdOpenAds = false;
    int timeIntervalShowInterstitialAds = kMinInterstitialInterval;
    float lastTimeShowFullScreenAds = 0;
    bool canEarnAdsReward = false;
    bool debug = false;
    std::shared_ptr<IBannerView> bannerAdView;
    // One handle per size for the boards' banner requests; never created, so those requests
    // change nothing and the banner on screen stays the main one.
    std::shared_ptr<IBannerView> standardBannerView, largeBannerView, mediumRectangleBannerView,
        smartBannerView, adaptiveBannerView;

    AdsManager();
    // Designer fields only.
    AdsManager(const AdsManager& o);

    int diamonHaveJustRewarded() const { return diamonHaveJustRewarded_; }

    void Awake() override;
    void Start() override;

    bool IsRewardedAdsLoaded() const;
    void ShowRewardedAds(const std::string& adPlacement = "", RewardedAdsType type = RewardedAdsType::Normal);
    void ShowInterstitialAds(const std::string& adPlacement = "") override;
    void ShowBannerAds(BannerSize size);
    void ShowBannerAds() override { ShowBannerAds(BannerSize::Standard); }
    // Ready to offer: one is loaded and the device is on line, as showing one needs. Every button
    // that offers a rewarded advertisement asks this, so none is offered that would only answer
    // "No internet connection".
    bool IsRewardedAdReady() const override;
    void HideAllBannerAds();
    void LoadRewardAd();
    void LoadInterstitialAd();
    void LoadRewardedInterstitialAds();
    void LoadAppOpenAds();
    void ShowRewardedInterstitialAds(const std::string& adPlacement = "");
    void ShowAppOpenAds(const std::string& adPlacement = "");
    bool IsRewardedInterstitialAds() const;
    // An interstitial, rewarded or app-open advertisement covers the screen now.
    bool IsShowingFullScreenAd() const;
    // Limited to 120 ... 9999 seconds; the remote settings use it too.
    void SetTimeIntervalShowInterstitialAds(int time = kMinInterstitialInterval);
    static int ClampInterstitialInterval(int time);

    // Diamonds a closed rewarded advertisement pays.
    static int Payout(RewardedAdsType type, int amount, int multiplier, bool earned);
    // Privacy flags for an age: child-directed (COPPA), GDPR consent, do-not-sell (CCPA).
    struct PrivacyFlags {
        bool coppa, gdpr, ccpa;
    };
    static PrivacyFlags PrivacyFor(int age);

  private:
    IAdPlatform* Platform() const;
    void OnInitialized(bool success, const std::string& error);
    void SetUpAds();
    void SetUpBanner();
    void SetUpAppOpenAds();
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpRewardedInterstitial();
    void OnRewardedClosed();
    void OnRewardedOpenFailed(const std::string& error);
    void PayOut(bool earned);
    void Trace(const std::string& text) const;

    int diamonHaveJustRewarded_ = 0;
    bool initialized_ = false;
    bool setUp_ = false;
    bool rewardedShowing_ = false;
    ConnectionBag connections_;
};
