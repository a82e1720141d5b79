/*
 * Wraps one key and value in a JSON object for AnalyticsService and ignores whether the write
 * succeeded.
 */
#include "sdk/AnalyticsEvents.h"

#include "engine/Json.h"
#include "sdk/AnalyticsService.h"

namespace Vantrel {
void AnalyticsEvents::SendEvent(const std::string& eventName, const std::string& key, const Json& value) {
    Json parameters = Json::object();
    parameters[key] = value;
    AnalyticsService::CustomEvent(eventName, parameters);
}
}  // namespace Vantrel
