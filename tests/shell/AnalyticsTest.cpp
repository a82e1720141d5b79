/*
 * Checks the analytics log through the file it leaves on disk: events go in through the sending
 * calls and are read back as one JSON object per line. The clock is overridden where the exact
 * text matters, and a test may prepare the log's path by hand first. The service remembers its
 * repairs between calls, so the torn-line test makes it forget them before it sends.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShellFixture.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "sdk/AnalyticsEvents.h"
#include "sdk/AnalyticsService.h"

namespace {
using Analytics = ShellTest;

// A line that does not parse fails the test and is left out of the result, so the size counts
// whole events only.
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
    // The override is static and would otherwise freeze the clock for later tests.
    Clock::SetOverride(nullptr);
    auto lines = Lines(dir.File(AnalyticsService::kFileName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"time":"2023-11-14T22:13:20.123Z","name":"GameStart","parameters":{"GameName":"X2Blocks"}})");
    EXPECT_EQ(lines[1]["parameters"]["GameName"], "Make10");
}
// A kill in the middle of a line leaves it torn; the next run drops it before it appends, so
// every line stays one whole event.
TEST_F(Analytics, ATornLastLineIsDroppedBeforeTheNextEvent) {
    const std::string file = dir.File(AnalyticsService::kFileName);
    const std::string whole = R"({"time":"2023-11-14T22:13:20.123Z","name":"GameStart","parameters":{}})";
    // The first text keeps its whole line and gains two events, giving 3 lines; the second is only
    // a fragment, so 2 remain.
    for (const std::string& before : {whole + "\n" + R"({"time":"2023-11-1)", std::string(R"({"ti)")}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        AnalyticsService::ForgetRepairs();
        ASSERT_TRUE(AnalyticsService::CustomEvent("GameClose", Json::object()));
        ASSERT_TRUE(AnalyticsService::CustomEvent("GameStart", Json::object()));
        const std::string text = ReadFileText(file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        auto lines = Lines(file);
        ASSERT_EQ(lines.size(), before.find('\n') == std::string::npos ? 2u : 3u) << text;
        EXPECT_EQ(lines.back()["name"], "GameStart");
    }
}

// The log is appended to only as a file of its own: a link in its place is not followed.
TEST_F(Analytics, ALinkInPlaceOfTheLogIsNotFollowed) {
    const std::string victim = dir.Write("victim", "precious");
    std::filesystem::create_symlink(victim, dir.File(AnalyticsService::kFileName));
    // The refusal is reported to the caller, and the link's target keeps its content.
    EXPECT_FALSE(AnalyticsService::CustomEvent("GameStart", Json::object()));
    EXPECT_EQ(ReadFileText(victim), "precious");
}
}  // namespace
