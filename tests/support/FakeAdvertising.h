// An advertising service a test controls: whether a rewarded ad is ready, and the interstitials
// asked for.
#pragma once
#include <string>
#include <vector>

#include "shell/Advertising.h"

class FakeAdvertising : public Component, public IAdvertising {
    COMPONENT(FakeAdvertising)
  public:
    bool rewardedReady = false;
    std::vector<std::string> interstitials;
    int banners = 0;
    bool IsRewardedAdReady() const override { return rewardedReady; }
    void ShowInterstitialAds(const std::string& adPlacement) override {
        interstitials.push_back(adPlacement);
    }
    void ShowBannerAds() override { ++banners; }
};
