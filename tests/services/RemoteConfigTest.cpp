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
    void TearDown() override {
        Settings::Clear();
        EngineTest::TearDown();
    }
    // Starts a loader against `url` and runs frames until it is done; the interval it applied, or -1.
    int Fetch(const std::string& url, int timeoutMs = 800) {
        Settings::Set(RemoteConfigLoader::kUrlSetting, url);
        Settings::Set(RemoteConfigLoader::kTimeoutSetting, std::to_string(timeoutMs));
        int applied = -1;
        auto* loader = GameObject::Create("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
        loader->applyInterval = [&](int s) { applied = s; };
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
    std::ofstream(path) << R"({"remoteSettings.url": "http://127.0.0.1:9/x", "other.number": 5, "bad": [1]})";
    Settings::Set("other.number", "7");      // as if given on the command line
    EXPECT_FALSE(Settings::LoadFile(path));  // the array was ignored
    EXPECT_EQ(Settings::GetString(RemoteConfigLoader::kUrlSetting, ""), "http://127.0.0.1:9/x");
    EXPECT_EQ(Settings::GetString("other.number", ""), "7");
    EXPECT_FALSE(Settings::Has("bad"));
    EXPECT_TRUE(Settings::LoadFile((dir.path / "absent.json").string()));
}
}  // namespace
