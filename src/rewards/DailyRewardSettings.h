// The designer's daily reward calendar (the asset "DailyRewardSettingsData"): the days, the wait
// between two claims and the advertisement multiplier.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rewards/DayProperties.h"

namespace DailyRewards {
struct DailyRewardSettings {
    static constexpr const char* kPath = "DailyRewardSettingsData";

    bool availableAtStart = true;
    bool resetAtEnd = false;
    int hours = 24, minutes = 0, seconds = 0;
    std::vector<DayProperties> allDays;
    int claimMultiplier = 2;

    // The waiting period in ticks (100 ns).
    int64_t WaitingTicks() const;
    // Missing keys keep their defaults; false for text that is not a JSON object.
    static bool FromJsonText(const std::string& text, DailyRewardSettings& out);
    // The asset at `path`; nullopt when missing or unreadable.
    static std::optional<DailyRewardSettings> Load(const std::string& path = kPath);
};
}  // namespace DailyRewards
