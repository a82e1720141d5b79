#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "rewards/DailyRewardManager.h"
#include "rewards/TimeMethods.h"

using DailyRewards::DailyRewardManager;
using DailyRewards::TimeMethods;

namespace {
constexpr int64_t kNewYear2024 = 638'396'640'000'000'000;  // 2024-01-01 00:00:00 UTC

// Runs with this machine's zone set to `tz` (POSIX form), then restores it.
struct ZoneScope {
    std::string old;
    bool had;
    explicit ZoneScope(const char* tz) {
        const char* current = std::getenv("TZ");
        had = current != nullptr;
        if (had) old = current;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had)
            setenv("TZ", old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

TEST(TimeMethodsTest, StoredTextsReadBackToTheSameMoment) {
    for (int64_t ticks : {int64_t(0), kNewYear2024, kNewYear2024 + 1234567, TimeMethods::kUnixEpochTicks,
                          int64_t(599'266'080'000'000'000) /* 1900 */, TimeMethods::kMaxTicks,
                          -int64_t(3600) * TimeMethods::kTicksPerSecond /* an hour before year 1 */}) {
        const std::string text = TimeMethods::ToText(ticks);
        EXPECT_EQ(TimeMethods::FromText(text), ticks) << text;
        EXPECT_LT(std::stoll(text), 0) << "marked as a local time";
    }
}

TEST(TimeMethodsTest, ReadsTextsWrittenBeforeInTheSameFormat) {
    // As the previous writer stored 2024-01-01 00:00 UTC: the ticks with the local mark.
    EXPECT_EQ(TimeMethods::FromText("-8584975396854775808"), kNewYear2024);
    EXPECT_EQ(TimeMethods::ToText(kNewYear2024), "-8584975396854775808");
    // The same moment marked universal, and marked local in an hour daylight saving repeats.
    EXPECT_EQ(TimeMethods::FromText("5250082658427387904"), kNewYear2024);
    EXPECT_EQ(TimeMethods::FromText(std::to_string(int64_t(uint64_t(kNewYear2024) | 0xC000000000000000ull))),
              kNewYear2024);
    // Unmarked wall-clock time is this machine's: two hours east of UTC here.
    ZoneScope zone("XYZ-2");
    EXPECT_EQ(TimeMethods::FromText(std::to_string(kNewYear2024)),
              kNewYear2024 - 2 * 3600 * TimeMethods::kTicksPerSecond);
}

TEST(TimeMethodsTest, TextsThatAreNoMomentAreRefused) {
    for (const char* text : {"", "abc", "12x", " 5", "99999999999999999999", "-", "4611686018427387903"})
        EXPECT_FALSE(TimeMethods::FromText(text).has_value()) << text;
}

TEST(TimeMethodsTest, TheCountdownShowsEveryHourAndDropsPartsOfASecond) {
    const int64_t s = TimeMethods::kTicksPerSecond;
    for (auto [ticks, text] : {std::pair{int64_t(0), "00:00:00"},
                               {86'400 * s - 1, "23:59:59"},
                               {30 * 3600 * s, "30:00:00"},
                               {61 * s + 5, "00:01:01"},
                               {-5 * s, "00:00:00"}})
        EXPECT_EQ(DailyRewardManager::FormatRemaining(ticks), text);
}
}  // namespace
