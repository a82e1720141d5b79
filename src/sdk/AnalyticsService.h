// Stand-in for an analytics service: every custom event is appended as one JSON line
// {"time", "name", "parameters"} to analytics.jsonl in the data folder, written whole.
#pragma once
#include <string>

#include "engine/JsonFwd.h"

namespace AnalyticsService {
constexpr const char* kFileName = "analytics.jsonl";
// False (logged) when there is no data folder or the line cannot be written.
bool CustomEvent(const std::string& name, const Json& parameters);
// Each run cuts a torn last line (a kill mid-write) off the log before its first event; this
// makes the next event behave as a new run's first (for tests).
void ForgetRepairs();
// The line written for an event at `unixMillis`.
std::string EventLine(long long unixMillis, const std::string& name, const Json& parameters);
}  // namespace AnalyticsService
