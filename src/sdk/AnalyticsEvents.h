// Reports custom analytics events with one parameter, e.g. "GameStart" with "GameName".
#pragma once
#include <string>

#include "engine/JsonFwd.h"

namespace Vantrel {
class AnalyticsEvents {
  public:
    static void SendEvent(const std::string& eventName, const std::string& key, const Json& value);
};
}  // namespace Vantrel
