// The analytics events the app knows.
#pragma once

enum class AnalyticsEvent { GameStart = 0, GameClose = 1 };

inline const char* AnalyticsEventName(AnalyticsEvent e) {
    return e == AnalyticsEvent::GameStart ? "GameStart" : "GameClose";
}
