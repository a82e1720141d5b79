// What the statistics panel shows of a game's rounds: counts, the recent scores' average and
// median, the days played in a row, the last scores for the chart and how often each highest
// piece was reached.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "history/RoundRecord.h"

struct RoundStats {
    static constexpr size_t kRecent = 100;  // the rounds the average and the median are taken over
    static constexpr size_t kCharted = 50;  // the rounds the chart shows

    int64_t played = 0;  // every round recorded, those the bounded file dropped too
    int64_t best = 0;
    double average = 0;  // of the last kRecent
    double median = 0;   // of the last kRecent
    int64_t totalMs = 0;
    int streakDays = 0;
    std::vector<int64_t> charted;         // the last kCharted scores, oldest first
    std::map<int64_t, int64_t> highests;  // highest piece reached -> rounds; only values above 0

    bool Empty() const { return played == 0; }

    // `today` is the local calendar day (LocalDay) the streak may end on, or the day after it.
    static RoundStats Of(const std::vector<RoundRecord>& rounds, int64_t today);
    // The median of `values` (the mean of the two middle ones for an even count); 0 for none.
    static double Median(std::vector<int64_t> values);
    // Days in a row among `days` (any order, repeats allowed) ending on `today` or the day before.
    static int Streak(std::vector<int64_t> days, int64_t today);
    // Days since 1970-01-01 of a civil date, so consecutive dates differ by one across month and
    // year ends.
    static int64_t DayNumber(int year, unsigned month, unsigned day);
    // The local calendar day of a time in milliseconds since 1970.
    static int64_t LocalDay(int64_t ms);
};
