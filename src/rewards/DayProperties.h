// One day of the daily reward calendar.
#pragma once

namespace DailyRewards {
struct DayProperties {
    int rewardValue = 0;  // diamonds
};
}  // namespace DailyRewards
