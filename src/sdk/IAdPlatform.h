// What the app needs from an advertising mediation SDK. The desktop has a house-ad network behind
// it; a real SDK drops in behind the same interface.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/AdTypes.h"
#include "sdk/IBannerView.h"
#include "sdk/IFullScreenAd.h"

class IAdPlatform {
  public:
    using InitializationCallback = std::function<void(bool success, const std::string& error)>;

    virtual ~IAdPlatform() = default;

    // Privacy flags, set before Initialize.
    virtual void SetChildDirected(bool coppa) = 0;
    virtual void SetGdprConsent(bool gdpr) = 0;
    virtual void SetDoNotSell(bool ccpa) = 0;

    // The callback is called once, on the main thread.
    virtual void SetInitializationCallback(InitializationCallback callback) = 0;
    virtual void Initialize() = 0;

    virtual std::shared_ptr<IBannerView> CreateBanner(BannerSize size, int position) = 0;
    virtual IFullScreenAd& Interstitial() = 0;
    virtual IFullScreenAd& Rewarded() = 0;
    virtual IFullScreenAd& RewardedInterstitial() = 0;
    virtual IFullScreenAd& AppOpen() = 0;

    // Whether a full-screen advertisement covers the app now (screens then leave keys alone).
    virtual bool IsShowingFullScreenAd() const = 0;
};
