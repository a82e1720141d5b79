// The advertising platform of this desktop: a local network of house advertisements that promote
// our own games. Loads complete after a short seeded delay, or fail or never arrive as the
// settings say; the full-screen kinds show on a HouseAdScreen, the banner on a HouseAdBanner.
// Every callback runs on the main thread, from the engine's timers.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "sdk/HouseAdBanner.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/HouseAdSettings.h"
#include "sdk/HouseBannerView.h"
#include "sdk/HouseFullScreenAd.h"
#include "sdk/IAdPlatform.h"

class HouseAdNetwork : public Component, public IAdPlatform {
    COMPONENT(HouseAdNetwork)
  public:
    HouseAdSettings settings;
    Ref<HouseAdScreen> screen;
    Ref<HouseAdBanner> bannerStrip;
    // The player followed a promotion (the game id of the card or strip).
    Event<std::string> OnPromotionChosen;

    HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork& o);
    ~HouseAdNetwork() override;

    void Awake() override;
    void OnDestroy() override;

    void SetChildDirected(bool coppa) override { childDirected_ = coppa; }
    void SetGdprConsent(bool gdpr) override { gdprConsent_ = gdpr; }
    void SetDoNotSell(bool ccpa) override { doNotSell_ = ccpa; }
    void SetInitializationCallback(InitializationCallback callback) override {
        onInitialized_ = std::move(callback);
    }
    void Initialize() override;
    std::shared_ptr<IBannerView> CreateBanner(BannerSize size, int position) override;
    IFullScreenAd& Interstitial() override { return *interstitial_; }
    IFullScreenAd& Rewarded() override { return *rewarded_; }
    IFullScreenAd& RewardedInterstitial() override { return *rewardedInterstitial_; }
    IFullScreenAd& AppOpen() override { return *appOpen_; }
    bool IsShowingFullScreenAd() const override { return screen && screen->IsShowing(); }

    // Used by the advertisements: a call `seconds` of real time later (at least one frame), and
    // the seeded draws.
    void After(float seconds, std::function<void()> fn);
    float NextLoadDelay();
    bool NextLoadFills();
    double NextPick();
    // The strip shows `banner`'s promotion; false when there is no strip.
    bool DisplayBanner(HouseBannerView& banner);
    void ConcealBanner(const HouseBannerView* banner);

  private:
    Routine Delay(float seconds, std::function<void()> fn);
    void OnStripClicked(const std::string& game);
    void ScheduleBannerRefresh();

    std::unique_ptr<HouseFullScreenAd> interstitial_, rewarded_, rewardedInterstitial_, appOpen_;
    std::weak_ptr<HouseBannerView> displayedBanner_;
    const HouseBannerView* displayedBannerId_ = nullptr;
    InitializationCallback onInitialized_;
    std::mt19937_64 random_;
    bool childDirected_ = false, gdprConsent_ = false, doNotSell_ = false;
    bool initializing_ = false, initialized_ = false;
    int bannerToken_ = 0;
};
