// Designer data of the rewarded advertisements (the asset "Ads/RewardedAdsSO"): what a plain
// watched advertisement pays.
#pragma once
#include <string>

struct RewardedAdsPresetSO {
    static constexpr const char* kPath = "Ads/RewardedAdsSO";
    static constexpr int kDefaultReward = 50;

    int diamonsReward = kDefaultReward;

    // The asset, read once and kept; a missing or unreadable one gives the defaults, with a warning.
    static const RewardedAdsPresetSO& Get();
    // Reads the asset again (tests and designers editing it while the app runs).
    static void Reload();
    // The record from a JSON text; false for text that is not a JSON object.
    static bool FromJsonText(const std::string& text, RewardedAdsPresetSO& out);
};
