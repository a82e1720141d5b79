// Stand-in for an analytics service: every custom event is appended as one JSON line
// {"time", "name", "parameters"} to analytics.jsonl in the data folder.
#pragma once
#include <string>

#include "engine/JsonFwd.h"

namespace AnalyticsService {
constexpr const char* kFileName = "analytics.jsonl";
// False (logged) when there is no data folder or the line cannot be written.
bool CustomEvent(const std::string& name, const Json& parameters);
// The line written for an event at `unixMillis`.
std::string EventLine(long long unixMillis, const std::string& name, const Json& parameters);
}  // namespace AnalyticsService
