// Moments of the daily reward as 100-nanosecond ticks since 0001-01-01 00:00:00 UTC, and their
// stored text: the decimal text of a signed 64-bit value whose low 62 bits hold the ticks and
// whose top two bits are 10 (a local time). Helpers to keep them in the preferences.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Time.h"

namespace DailyRewards {
struct TimeMethods {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31, last tick

    static int64_t ToTicks(Clock::TimePoint moment);
    static int64_t NowTicks();
    // The time-zone offset of this machine at a moment, in ticks (east of UTC positive).
    static int64_t LocalOffsetTicks(int64_t utcTicks);

    static std::string ToText(int64_t utcTicks);
    // The moment of a stored text; nullopt when it is not one. Texts marked as universal or as
    // unmarked wall-clock time are read too.
    static std::optional<int64_t> FromText(const std::string& text);

    // The stored moment; a missing or unreadable one stores now and gives now.
    static int64_t LoadTime(const std::string& key);
    static bool HasTime(const std::string& key);
    static void SaveTime(const std::string& key);
    static void SaveTime(const std::string& key, int64_t utcTicks);
    // The stored day; a missing one stores 1 and gives 1.
    static int LoadDay(const std::string& key);
    static void SaveDay(const std::string& key, int day);
};
}  // namespace DailyRewards
