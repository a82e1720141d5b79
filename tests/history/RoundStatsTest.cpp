/*
 * Checks the figures worked out from a list of rounds, and the text the statistics panel makes of
 * a play time. Median, Streak and DayNumber are tried alone on small tables, then RoundStats::Of
 * on a history whose oldest rounds are gone. No test reads the clock: today is passed in as a day
 * number.
 */
#include <gtest/gtest.h>

#include "history/RoundStats.h"
#include "history/StatisticsPanelUI.h"

namespace {
// An even count takes the mean of the middle two: {8, 2, 4, 6} sorts to 2, 4, 6, 8 and gives (4 +
// 6) / 2 = 5. No scores give 0.
TEST(RoundStats, TheMedianOfOddEvenUnsortedAndNoScores) {
    const struct {
        std::vector<int64_t> values;
        double median;
    } cases[] = {
        {{}, 0}, {{7}, 7}, {{9, 1, 5}, 5}, {{8, 2, 4, 6}, 5}, {{3, 3, 100, 1}, 3}, {{1, 2}, 1.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundStats::Median(c.values), c.median) << c.values.size();
}

TEST(RoundStats, DaysInARowRunAcrossMonthAndYearEndsAndEndTodayOrYesterday) {
    auto day = RoundStats::DayNumber;
    const struct {
        const char* what;
        std::vector<int64_t> days;
        int64_t today;
        int streak;
    } cases[] = {
        {"none", {}, day(2027, 1, 2), 0},
        {"today alone", {day(2027, 1, 2)}, day(2027, 1, 2), 1},
        {"across the year's end",
         {day(2026, 12, 30), day(2026, 12, 31), day(2027, 1, 1)},
         day(2027, 1, 1),
         3},
        {"across February's end", {day(2026, 2, 27), day(2026, 2, 28), day(2026, 3, 1)}, day(2026, 3, 1), 3},
        {"across a leap day", {day(2028, 2, 28), day(2028, 2, 29), day(2028, 3, 1)}, day(2028, 3, 1), 3},
        {"ending yesterday", {day(2027, 1, 30), day(2027, 1, 31)}, day(2027, 2, 1), 2},
        {"ending the day before yesterday", {day(2027, 1, 30)}, day(2027, 2, 1), 0},
        {"a gap breaks it", {day(2027, 3, 1), day(2027, 3, 3), day(2027, 3, 4)}, day(2027, 3, 4), 2},
        {"many rounds a day, in any order",
         {day(2027, 4, 2), day(2027, 4, 1), day(2027, 4, 2), day(2027, 4, 1)},
         day(2027, 4, 2),
         2},
        {"a day after today is left out", {day(2027, 5, 1), day(2027, 5, 9)}, day(2027, 5, 1), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundStats::Streak(c.days, c.today), c.streak) << c.what;
    // Day numbers count from 1 January 1970, so neighbouring dates differ by 1 across month and
    // year ends.
    EXPECT_EQ(day(1970, 1, 1), 0);
}

TEST(RoundStats, TheFiguresOfAHistory) {
    EXPECT_TRUE(RoundStats::Of({}, 0).Empty());
    std::vector<RoundRecord> rounds;
    for (int i = 0; i < 150; ++i) {
        RoundRecord r;
        // Numbers run from 851 to 1000, and played is expected to be 1000, not the 150 rounds in
        // the list.
        r.number = 850 + i + 1;  // the bounded file dropped the first 850
        r.score = i;
        r.highest = i < 140 ? 0 : (i < 145 ? 64 : 128);
        // The rounds end within 149 seconds of each other, on one day, hence a streak of 1.
        r.endedAt = int64_t(i) * 1000;
        r.totalMs = 5000 + int64_t(i);
        rounds.push_back(r);
    }
    rounds[3].score = 10'000;  // the best, older than the last 100
    const RoundStats s = RoundStats::Of(rounds, RoundStats::LocalDay(rounds.back().endedAt));
    EXPECT_EQ(s.played, 1000);
    EXPECT_EQ(s.best, 10'000);
    // The last 100 scores sum to 9950, so the mean is 99.5; the 10'000 at index 3 counts for best
    // but not here.
    EXPECT_DOUBLE_EQ(s.average, 99.5);  // 50 .. 149
    EXPECT_DOUBLE_EQ(s.median, 99.5);
    // Taken from the last round's running total, 5000 + 149, not summed over the list.
    EXPECT_EQ(s.totalMs, 5149);
    EXPECT_EQ(s.streakDays, 1);
    ASSERT_EQ(s.charted.size(), RoundStats::kCharted);
    EXPECT_EQ(s.charted.front(), 100);
    EXPECT_EQ(s.charted.back(), 149);
    // The 140 rounds whose highest is 0 are left out of the counts.
    EXPECT_EQ(s.highests, (std::map<int64_t, int64_t>{{64, 5}, {128, 5}}));
}

TEST(RoundStats, PlayTimeReadsInItsLargestUnits) {
    EXPECT_EQ(StatisticsPanelUI::DurationText(0), "0s");
    EXPECT_EQ(StatisticsPanelUI::DurationText(59'999), "59s");
    EXPECT_EQ(StatisticsPanelUI::DurationText(270'000), "4m 30s");
    // 7'500 seconds are 125 minutes; minutes after an hour are padded to two digits, and seconds
    // are dropped.
    EXPECT_EQ(StatisticsPanelUI::DurationText(7'500'000), "2h 05m");
}
}  // namespace
