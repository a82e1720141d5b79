/*
 * Converts clock moments to ticks, and ticks to the stored text and back, and keeps moments and
 * days in the preferences. ToText and FromText undo each other for moments in the accepted range.
 * Saving flushes at once, and loading a missing value also stores the fallback it returns, so
 * later loads start from the same value.
 */
#include "rewards/TimeMethods.h"

#include <charconv>
#include <ctime>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace DailyRewards {
namespace {
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kLocalMark = 0x8000'0000'0000'0000ull;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

// Rounds down, not towards zero: -1 ns becomes tick -1, not 0, so moments before 1970 fall into
// the right tick.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

int64_t TimeMethods::ToTicks(Clock::TimePoint moment) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
    return kUnixEpochTicks + FloorDiv(ns, 100);
}

int64_t TimeMethods::NowTicks() {
    return ToTicks(Clock::Now());
}

// Two hours east of UTC gives 72,000,000,000; a moment the system cannot convert gets offset 0.
int64_t TimeMethods::LocalOffsetTicks(int64_t utcTicks) {
    const std::time_t seconds = std::time_t(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return int64_t(local.tm_gmtoff) * kTicksPerSecond;
}

std::string TimeMethods::ToText(int64_t utcTicks) {
    // Just before year 1 in UTC (a local time east of it) wraps into the top of the tick range.
    const int64_t ticks = utcTicks < 0 ? utcTicks + kTicksCeiling : utcTicks;
    const uint64_t bits = (uint64_t(ticks) & kTicksMask) | kLocalMark;
    // The mark sets the sign bit, so the stored number is negative.
    return std::to_string(int64_t(bits));
}

std::optional<int64_t> TimeMethods::FromText(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "12x" is rejected because parsing stops before its end.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    const uint64_t bits = uint64_t(value);
    int64_t ticks = int64_t(bits & kTicksMask);
    switch (bits >> 62) {
        case 0:  // wall-clock time without a zone: this machine's
            // 12:00 on a machine two hours east becomes 10:00 UTC.
            ticks -= LocalOffsetTicks(ticks);
            break;
        case 1:  // universal time
            break;
        default:  // local time (the lower bit marks an hour that daylight saving repeats)
            // Undoes the wrap of ToText: tick -1 is stored as 2^62 - 1 and comes back as -1.
            if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
            break;
    }
    // A day of slack at both ends leaves room for time-zone offsets.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
    return ticks;
}

bool TimeMethods::HasTime(const std::string& key) {
    return Prefs::HasKey(key) && FromText(Prefs::GetString(key)).has_value();
}

int64_t TimeMethods::LoadTime(const std::string& key) {
    if (Prefs::HasKey(key)) {
        if (auto stored = FromText(Prefs::GetString(key))) return *stored;
        Log::Warning("The stored moment \"" + key + "\" cannot be read and starts again now");
    }
    const int64_t now = NowTicks();
    SaveTime(key, now);
    return now;
}

void TimeMethods::SaveTime(const std::string& key) {
    SaveTime(key, NowTicks());
}

void TimeMethods::SaveTime(const std::string& key, int64_t utcTicks) {
    Prefs::SetString(key, ToText(utcTicks));
    Prefs::Flush();
}

int TimeMethods::LoadDay(const std::string& key) {
    if (!Prefs::HasKey(key)) SaveDay(key, 1);
    return Prefs::GetInt(key, 1);
}

void TimeMethods::SaveDay(const std::string& key, int day) {
    Prefs::SetInt(key, day);
    Prefs::Flush();
}
}  // namespace DailyRewards
