#include "sdk/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// UTC, ISO 8601 with milliseconds.
std::string IsoTime(long long unixMillis) {
    std::time_t seconds = std::time_t(unixMillis / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, int(unixMillis % 1000));
    return out;
}
}  // namespace

namespace AnalyticsService {
std::string EventLine(long long unixMillis, const std::string& name, const Json& parameters) {
    Json j = Json::object();
    j["time"] = IsoTime(unixMillis);
    j["name"] = name;
    j["parameters"] = parameters.is_object() ? parameters : Json::object();
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool CustomEvent(const std::string& name, const Json& parameters) {
    if (DataFolder::Path().empty()) {
        Log::Warning("Analytics event \"" + name + "\" dropped: no data folder");
        return false;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch());
    std::ofstream out(DataFolder::File(kFileName), std::ios::app | std::ios::binary);
    if (out) out << EventLine(now.count(), name, parameters) << '\n';
    out.flush();
    if (out) return true;
    Log::Warning("Analytics event \"" + name + "\" could not be written");
    return false;
}
}  // namespace AnalyticsService
