/*
 * Drives the remote settings loader through real HTTP exchanges with loopback servers and checks
 * which interval, if any, reaches its applyInterval callback. The fixture's Fetch stores endpoint
 * and timeout as settings, creates a loader object and pumps frames until it is done, so a case is
 * a canned route plus an expected number. The clamping is also checked without a network, by
 * handing a parsed response straight to a loader. Settings are static state, so the fixture clears
 * them after a test, and the engine is reset between cases that share one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/SettingsFile.h"
#include "services/RemoteConfigLoader.h"
#include "services/RemoteSettingsResponse.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {
class RemoteConfigTest : public EngineTest {
  protected:
    // Without the clearing, the endpoint and timeout stored by one test would still be set in the
    // next.
    void TearDown() override {
        Settings::Clear();
        EngineTest::TearDown();
    }
    // Starts a loader against `url` and runs frames until it is done; the interval it applied, or -1.
    int Fetch(const std::string& url, int timeoutMs = 800) {
        // Both settings are stored before the component exists, so the loader finds them whenever
        // in its life it reads them.
        Settings::Set(RemoteConfigLoader::kUrlSetting, url);
        Settings::Set(RemoteConfigLoader::kTimeoutSetting, std::to_string(timeoutMs));
        int applied = -1;
        auto* loader = GameObject::Create("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
        loader->applyInterval = [&](int s) { applied = s; };
        // The exchange needs real time, not just frames. 600 rounds of 5 ms allow at least 3 s,
        // far beyond the default timeout of 800 ms, so a loader that never finishes fails the test
        // instead of hanging it.
        for (int i = 0; i < 600 && !loader->Finished(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(loader->Finished());
        return applied;
    }
};

TEST_F(RemoteConfigTest, AnswersOfTheServerSetTheClampedIntervalOrNothing) {
    LoopbackHttpServer server;
    const std::string huge(5 * 1024 * 1024, ' ');
    // An answer that is a JSON object applies some interval: 60 is raised to 120, 20000 is cut to
    // 9999, and a missing or textual value counts as 0 and so becomes 120. An answer rejected as a
    // whole applies nothing, which differs from applying 120.
    struct Case {
        const char* path;
        LoopbackHttpServer::Route route;
        int expected;  // -1: nothing applied, the default stays
    } cases[] = {
        {"/300", {200, R"({"TimeIntervalShowAds": 300})"}, 300},
        {"/60", {200, R"({"TimeIntervalShowAds": 60})"}, 120},
        {"/20000", {200, R"({"TimeIntervalShowAds": 20000})"}, 9999},
        {"/huge-number", {200, R"({"TimeIntervalShowAds": 1e300})"}, 9999},
        {"/negative", {200, R"({"TimeIntervalShowAds": -5})"}, 120},
        {"/missing", {200, R"({"Other": 5})"}, 120},
        {"/text", {200, R"({"TimeIntervalShowAds": "300"})"}, 120},
        {"/garbage", {200, "<html>not settings"}, -1},
        {"/array", {200, "[300]"}, -1},
        {"/cached", {200, R"({"origin": "cached", "TimeIntervalShowAds": 300})"}, -1},
        {"/default", {200, R"({"origin": "default", "TimeIntervalShowAds": 300})"}, -1},
        {"/fresh", {200, R"({"origin": "remote", "TimeIntervalShowAds": 400})"}, 400},
        {"/404", {404, R"({"TimeIntervalShowAds": 300})"}, -1},
        {"/huge", {200, "{\"TimeIntervalShowAds\": 300," + huge + "}"}, -1},
        {"/loop", {302, "", "/loop"}, -1},
        {"/hang", {200, R"({"TimeIntervalShowAds": 300})", "", 3000}, -1},  // last: it holds the server
    };
    for (const Case& c : cases) server.Add(c.path, c.route);
    server.Start();
    for (const Case& c : cases) {
        Engine::ResetAll();
        EXPECT_EQ(Fetch(server.Url(c.path)), c.expected) << c.path;
    }
}

TEST_F(RemoteConfigTest, NoEndpointFetchesNothingAndADeadServerChangesNothing) {
    // Fetch is not used here because it would store an endpoint; with none set, the loader must
    // finish within two frames.
    int applied = -1;
    auto* loader = GameObject::Create("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
    loader->applyInterval = [&](int s) { applied = s; };
    Frames(2);
    EXPECT_TRUE(loader->Finished());
    EXPECT_EQ(applied, -1);

    Engine::ResetAll();
    EXPECT_EQ(Fetch("http://127.0.0.1:1/"), -1);
    EXPECT_EQ(Fetch("file:///etc/passwd"), -1);  // only http and https are fetched
}

TEST_F(RemoteConfigTest, TheSettingsFileNamesTheEndpointAndFlagsWin) {
    const std::string path = (dir.path / Settings::kFileName).string();
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before LoadFile reads it.
    std::ofstream(path) << R"({"remoteSettings.url": "http://127.0.0.1:9/x", "other.number": 5, "bad": [1]})";
    Settings::Set("other.number", "7");      // as if given on the command line
    // The result reports the unusable entry, yet the other entries still take effect. An absent
    // file, checked last, counts as success.
    EXPECT_FALSE(Settings::LoadFile(path));  // the array was ignored
    EXPECT_EQ(Settings::GetString(RemoteConfigLoader::kUrlSetting, ""), "http://127.0.0.1:9/x");
    EXPECT_EQ(Settings::GetString("other.number", ""), "7");
    EXPECT_FALSE(Settings::Has("bad"));
    EXPECT_TRUE(Settings::LoadFile((dir.path / "absent.json").string()));
}
}  // namespace

namespace {
// Integers of any size and sign are clamped, never wrapped; what is not a number counts as 0.
TEST(RemoteInterval, EveryValueIsClampedNeverWrapped) {
    // The rows sit on both sides of each limit and of the integer ranges. 18446744073709551615
    // fits only an unsigned 64-bit integer; cast to a signed one it would turn into -1 and end as
    // 120 instead of 9999.
    const struct {
        const char* json;
        int interval;
    } cases[] = {
        {"-9223372036854775808", 120},
        {"-1", 120},
        {"0", 120},
        {"119", 120},
        {"120", 120},
        {"9999", 9999},
        {"10000", 9999},
        {"9223372036854775807", 9999},
        {"9223372036854775808", 9999},
        {"18446744073709551615", 9999},
        {"1e308", 9999},
        {"-1e308", 120},
        {"\"300\"", 120},
        {"null", 120},
    };
    for (const auto& c : cases) {
        RemoteSettingsResponse response;
        // Answers marked as cached or default are not applied, so the response has to be marked as
        // remote for its value to reach the clamp.
        response.fromRemote = true;
        response.values = *ParseJson(std::string(R"({"TimeIntervalShowAds": )") + c.json + "}");
        int applied = -1;
        RemoteConfigLoader loader;
        loader.applyInterval = [&](int s) { applied = s; };
        loader.ApplyRemoteSettings(response);
        EXPECT_EQ(applied, c.interval) << c.json;
    }
}

// A redirect is followed only to the scheme, host and port the endpoint names.
TEST_F(RemoteConfigTest, RedirectsStayOnTheConfiguredOrigin) {
    LoopbackHttpServer server, elsewhere;
    // This server holds a valid answer, so a redirect followed to it would show up as an applied
    // 300.
    elsewhere.Add("/300", {200, R"({"TimeIntervalShowAds": 300})"});
    elsewhere.Start();
    server.Add("/300", {200, R"({"TimeIntervalShowAds": 300})"});
    server.Add("/same", {302, "", "/300"});
    // The address is taken before the server starts, so this relies on its port being known by
    // then.
    server.Add("/same-absolute", {301, "", server.Url("/300")});
    server.Add("/other-port", {302, "", elsewhere.Url("/300")});
    server.Add("/other-host", {302, "", "http://localhost:" + std::to_string(server.Port()) + "/300"});
    server.Add("/other-scheme", {302, "", "https://127.0.0.1:" + std::to_string(server.Port()) + "/300"});
    server.Start();
    const struct {
        const char* path;
        int expected;
    } cases[] = {{"/same", 300},
                 {"/same-absolute", 300},
                 {"/other-port", -1},
                 {"/other-host", -1},
                 {"/other-scheme", -1}};
    for (const auto& c : cases) {
        Engine::ResetAll();
        EXPECT_EQ(Fetch(server.Url(c.path)), c.expected) << c.path;
    }
    // The -1 above would also result from fetching the answer and discarding it; the count shows
    // that no request was sent.
    EXPECT_EQ(elsewhere.Requests(), 0) << "the other server is never asked";
}
}  // namespace
