#include <sstream>

#include "ShellFixture.h"
#include "engine/Time.h"
#include "sdk/AnalyticsEvents.h"
#include "sdk/AnalyticsService.h"

namespace {
using Analytics = ShellTest;

std::vector<Json> Lines(const std::string& file) {
    std::vector<Json> out;
    std::istringstream in(ReadFileText(file));
    for (std::string line; std::getline(in, line);) {
        auto j = ParseJson(line);
        EXPECT_TRUE(j) << line;
        if (j) out.push_back(*j);
    }
    return out;
}

TEST_F(Analytics, EventsAreAppendedAsJsonLinesWithTimeNameAndParameters) {
    Clock::SetOverride([] { return Clock::TimePoint(std::chrono::milliseconds(1700000000123LL)); });
    Vantrel::AnalyticsEvents::SendEvent("GameStart", "GameName", "X2Blocks");
    Vantrel::AnalyticsEvents::SendEvent("GameStart", "GameName", "Make10");
    Clock::SetOverride(nullptr);
    auto lines = Lines(dir.File(AnalyticsService::kFileName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"time":"2023-11-14T22:13:20.123Z","name":"GameStart","parameters":{"GameName":"X2Blocks"}})");
    EXPECT_EQ(lines[1]["parameters"]["GameName"], "Make10");
}
}  // namespace
