// How the house-ad network behaves: fill rate, load delays, failures and the rewarded countdown.
// FromRunSettings reads the "ads.*" run settings, so tests and scripts can make loads fail or
// never arrive.
#pragma once
#include <cstdint>

struct HouseAdSettings {
    enum class LoadMode { Normal, Fail, Never };

    bool initializationFails = false;      // ads.init=fail
    float initializationDelay = 0.5f;      // ads.initDelay, seconds
    float fillRate = 1;                    // ads.fill, the share of loads that get an advertisement
    float loadDelay = 1.5f;                // ads.loadDelay, seconds; each load takes 0.5 to 1.5 times it
    LoadMode loadMode = LoadMode::Normal;  // ads.load=normal|fail|never
    float rewardedSeconds = 5;             // ads.rewardedSeconds: the countdown of a rewarded advertisement
    float interstitialCloseDelay = 1;      // ads.closeDelay: the close button of an interstitial appears
    float bannerRefresh = 45;              // ads.bannerRefresh: seconds between banner promotions
    uint64_t seed = 1;                     // ads.seed: the delays and fills repeat for one seed

    static HouseAdSettings FromRunSettings();
};
