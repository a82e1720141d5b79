/*
 * Loads the reward preset from a JSON resource on first use and keeps it. Reload fills the cache
 * even when loading fails, then with the defaults, so Get can dereference it and does not retry at
 * each call.
 */
#include "services/RewardedAdsPresetSO.h"

#include <optional>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
std::optional<RewardedAdsPresetSO>& Cached() {
    static std::optional<RewardedAdsPresetSO> cached;
    return cached;
}
}  // namespace

bool RewardedAdsPresetSO::FromJsonText(const std::string& text, RewardedAdsPresetSO& out) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return false;
    // Parsing fills a local record, so out stays untouched on failure; a missing or non-integer
    // reward keeps 50.
    RewardedAdsPresetSO preset;
    if (auto it = json->find("diamonsReward"); it != json->end() && it->is_number_integer())
        preset.diamonsReward = it->get<int>();
    out = preset;
    return true;
}

const RewardedAdsPresetSO& RewardedAdsPresetSO::Get() {
    if (!Cached()) Reload();
    return *Cached();
}

void RewardedAdsPresetSO::Reload() {
    RewardedAdsPresetSO preset;
    auto text = Resources::LoadText(kPath);
    if (!text || !FromJsonText(*text, preset))
        Log::Warning(std::string("The rewarded advertisement preset \"") + kPath +
                     "\" is missing or unreadable");
    Cached() = preset;
}
