/*
 * Turns the calendar asset's JSON into settings: Load fetches the text, FromJsonText parses it and
 * Read copies each value whose type fits. One unsuitable value keeps its default, while unusable
 * text fails as a whole.
 */
#include "rewards/DailyRewardSettings.h"

#include "engine/Json.h"
#include "engine/Resources.h"
#include "rewards/TimeMethods.h"

namespace DailyRewards {
namespace {
// A fraction or a quoted number counts as a mismatch, so "hours": "12" leaves 24.
template <typename T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_number_integer()) out = it->get<T>();
    }
}
}  // namespace

int64_t DailyRewardSettings::WaitingTicks() const {
    // Widened before multiplying: 24 hours are 864,000,000,000 ticks, far beyond 32 bits.
    return (int64_t(hours) * 3600 + int64_t(minutes) * 60 + int64_t(seconds)) * TimeMethods::kTicksPerSecond;
}

bool DailyRewardSettings::FromJsonText(const std::string& text, DailyRewardSettings& out) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return false;
    DailyRewardSettings s;
    Read(*json, "availableAtStart", s.availableAtStart);
    Read(*json, "resetAtEnd", s.resetAtEnd);
    Read(*json, "hours", s.hours);
    Read(*json, "minutes", s.minutes);
    Read(*json, "seconds", s.seconds);
    if (auto days = json->find("allDays"); days != json->end() && days->is_array())
        for (const Json& day : *days) {
            DayProperties d;
            // An entry that is not an object still takes its place with 0 diamonds, so later days
            // keep their numbers.
            if (day.is_object()) Read(day, "rewardValue", d.rewardValue);
            s.allDays.push_back(d);
        }
    Read(*json, "claimMultiplier", s.claimMultiplier);
    // Assigned only here, so a failed parse leaves the caller's settings untouched.
    out = s;
    return true;
}

std::optional<DailyRewardSettings> DailyRewardSettings::Load(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) return std::nullopt;
    DailyRewardSettings s;
    if (!FromJsonText(*text, s)) return std::nullopt;
    return s;
}
}  // namespace DailyRewards
