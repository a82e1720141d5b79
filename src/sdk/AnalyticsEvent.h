// The analytics events the app knows.
#pragma once

enum class AnalyticsEvent { GameStart = 0, GameClose = 1 };
