// An advertising platform for tests: records what the app asks for and lets the test answer as a
// real SDK would (initialised, loaded, earned, closed, failed to open).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdPlatform.h"
#include "sdk/IAdPlatform.h"

// Load and Show only record the request. The test decides when the ad loads, through FinishLoad,
// and how it ends, through Watch.
class FakeFullScreenAd : public IFullScreenAd {
  public:
    int loads = 0;
    std::vector<std::string> shows;  // placements
    bool loaded = false;
    bool retry = false;

    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show(const std::string& placement) override { shows.push_back(placement); }
    void SetRetryAfterLoadFailure(bool r) override { retry = r; }

    void FinishLoad() {
        // Set before the event, so a listener that asks IsLoaded gets true.
        loaded = true;
        OnLoaded.Invoke();
    }
    void Watch(bool toTheEnd) {
        // The ad is spent before the listeners run, so one that checks IsLoaded sees that a new
        // load is needed. A reward comes before the closing; an ad left early only closes.
        loaded = false;
        if (toTheEnd) OnEarned.Invoke();
        OnClosed.Invoke();
    }
};

// Counts as loaded from the first Load call, unlike the full-screen fake. Once hidden or destroyed
// it stays invisible, even if loaded again.
class FakeBanner : public IBannerView {
  public:
    BannerSize size;
    int position;
    int loads = 0;
    bool hidden = false, destroyed = false;
    FakeBanner(BannerSize s, int p) : size(s), position(p) {}
    void Load() override { ++loads; }
    void Hide() override { hidden = true; }
    void Destroy() override { destroyed = true; }
    bool IsLoaded() const override { return loads > 0; }
    bool IsVisible() const override { return loads > 0 && !hidden && !destroyed; }
};

// Stands in as the current platform for as long as it lives. Initialize only counts the call; the
// app hears nothing until the test calls Answer.
class FakeAdPlatform : public IAdPlatform {
  public:
    bool coppa = false, gdpr = false, ccpa = false;
    int initializeCalls = 0;
    InitializationCallback callback;
    // Shares ownership of the banners, so a test can still inspect one after the app has let go of
    // it.
    std::vector<std::shared_ptr<FakeBanner>> banners;
    FakeFullScreenAd interstitial, rewarded, rewardedInterstitial, appOpen;
    // Set by the test itself; Show on the ads above does not change it.
    bool showingFullScreen = false;

    FakeAdPlatform() { AdPlatform::SetCurrent(this); }
    ~FakeAdPlatform() override {
        // If another platform has since become current, it stays in place.
        if (AdPlatform::Current() == this) AdPlatform::SetCurrent(nullptr);
    }

    void SetChildDirected(bool v) override { coppa = v; }
    void SetGdprConsent(bool v) override { gdpr = v; }
    void SetDoNotSell(bool v) override { ccpa = v; }
    void SetInitializationCallback(InitializationCallback c) override { callback = std::move(c); }
    void Initialize() override { ++initializeCalls; }
    std::shared_ptr<IBannerView> CreateBanner(BannerSize size, int position) override {
        banners.push_back(std::make_shared<FakeBanner>(size, position));
        return banners.back();
    }
    IFullScreenAd& Interstitial() override { return interstitial; }
    IFullScreenAd& Rewarded() override { return rewarded; }
    IFullScreenAd& RewardedInterstitial() override { return rewardedInterstitial; }
    IFullScreenAd& AppOpen() override { return appOpen; }
    bool IsShowingFullScreenAd() const override { return showingFullScreen; }

    // Does nothing before a callback is set, and may be called again, for instance a failure
    // followed by a success.
    void Answer(bool success) {
        if (callback) callback(success, success ? "" : "offline");
    }
};
