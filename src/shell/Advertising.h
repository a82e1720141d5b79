// What the board shell, the panels and the games ask of the advertising service, which lives in
// a higher layer: the ad manager registers itself here. Without one, no rewarded advertisement is
// ready and an interstitial request shows nothing.
#pragma once
#include <string>

#include "engine/Component.h"

class IAdvertising {
  public:
    virtual ~IAdvertising() = default;
    virtual bool IsRewardedAdReady() const = 0;
    // Shown only when the service's own rules allow it (e.g. the minimum interval).
    virtual void ShowInterstitialAds(const std::string& adPlacement) = 0;
    // The boards' banner request after a new game and after a booster.
    virtual void ShowBannerAds() = 0;
};

namespace Advertising {
// `service` must implement IAdvertising; it is forgotten when its object goes.
void Register(Component* service);
IAdvertising* Current();
bool IsRewardedAdReady();
void ShowInterstitialAds(const std::string& adPlacement);
void ShowBannerAds();
}  // namespace Advertising
