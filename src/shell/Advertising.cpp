/*
 * Keeps the registered advertising service and forwards requests to it; without one, requests do
 * nothing and no rewarded advertisement is ready.
 */
#include "shell/Advertising.h"

namespace {
Ref<Component>& Service() {
    static Ref<Component> service;
    return service;
}
}  // namespace

namespace Advertising {
void Register(Component* service) {
    // A component that does not implement IAdvertising clears the earlier registration.
    Service() = dynamic_cast<IAdvertising*>(service) ? service : nullptr;
}

IAdvertising* Current() {
    return dynamic_cast<IAdvertising*>(Service().Get());
}

bool IsRewardedAdReady() {
    IAdvertising* ads = Current();
    return ads && ads->IsRewardedAdReady();
}

void ShowInterstitialAds(const std::string& adPlacement) {
    if (IAdvertising* ads = Current()) ads->ShowInterstitialAds(adPlacement);
}

void ShowBannerAds() {
    if (IAdvertising* ads = Current()) ads->ShowBannerAds();
}
}  // namespace Advertising
