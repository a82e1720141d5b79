/*
 * Reduces a game's kept rounds to the figures and series the statistics panel draws. Of takes the
 * running totals from the last round, walks all the rounds for the best score, the pieces and the
 * days, and uses the recent tail for average, median and chart.
 */
#include "history/RoundStats.h"

#include <algorithm>
#include <ctime>
#include <numeric>

double RoundStats::Median(std::vector<int64_t> values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    // This puts the upper middle value in place with nothing larger before it, so the lower middle
    // is the largest of the front part. For 1, 9, 3, 5 they are 5 and 3, and the median is 4.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(mid), values.end());
    const double upper = double(values[mid]);
    if (values.size() % 2) return upper;
    const double lower = double(*std::max_element(values.begin(), values.begin() + std::ptrdiff_t(mid)));
    return (lower + upper) / 2;
}

int RoundStats::Streak(std::vector<int64_t> days, int64_t today) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // A day later than today (a clock put back) neither counts nor breaks the run.
    while (!days.empty() && days.back() > today) days.pop_back();
    // A run that ended yesterday still stands. With today as 10, days 7, 8, 9 give 3, while 7, 8
    // give 0.
    if (days.empty() || days.back() < today - 1) return 0;
    int run = 1;
    for (size_t i = days.size() - 1; i > 0 && days[i - 1] == days[i] - 1; --i) ++run;
    return run;
}

int64_t RoundStats::DayNumber(int year, unsigned month, unsigned day) {
    // Howard Hinnant's days_from_civil.
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return int64_t(era) * 146097 + int64_t(doe) - 719468;
}

int64_t RoundStats::LocalDay(int64_t ms) {
    const std::time_t t = std::time_t(ms / 1000);
    std::tm local{};
    // If the local conversion fails, the day is counted in UTC.
    if (!localtime_r(&t, &local)) return ms / 86'400'000;
    return DayNumber(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
}

RoundStats RoundStats::Of(const std::vector<RoundRecord>& rounds, int64_t today) {
    RoundStats s;
    if (rounds.empty()) return s;
    // The last number also covers rounds already dropped; the list's size is the lower bound.
    s.played = std::max<int64_t>(rounds.back().number, int64_t(rounds.size()));
    s.totalMs = rounds.back().totalMs;
    std::vector<int64_t> days;
    days.reserve(rounds.size());
    for (const RoundRecord& r : rounds) {
        s.best = std::max(s.best, r.score);
        if (r.highest > 0) ++s.highests[r.highest];
        days.push_back(LocalDay(r.endedAt));
    }
    s.streakDays = Streak(std::move(days), today);
    const size_t recent = std::min(rounds.size(), kRecent);
    std::vector<int64_t> scores;
    scores.reserve(recent);
    for (size_t i = rounds.size() - recent; i < rounds.size(); ++i) scores.push_back(rounds[i].score);
    // The 0.0L start makes the sum a long double, so large scores cannot overflow an int64.
    s.average = double(std::accumulate(scores.begin(), scores.end(), 0.0L) / (long double)scores.size());
    s.median = Median(scores);
    const size_t charted = std::min(scores.size(), kCharted);
    s.charted.assign(scores.end() - std::ptrdiff_t(charted), scores.end());
    return s;
}
