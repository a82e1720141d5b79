// Fetches the one remote setting, the least time between interstitial advertisements, once per
// run from the endpoint named by the run setting "remoteSettings.url" (none: nothing is fetched).
// The answer is a JSON object of settings; {"origin": "cached"} or "default" marks one that did
// not come fresh from the server, which is ignored. Applied on the main thread.
#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "sdk/HttpClient.h"

struct RemoteSettingsResponse;

class RemoteConfigLoader : public Component {
    COMPONENT(RemoteConfigLoader)
  public:
    static constexpr const char* kUrlSetting = "remoteSettings.url";
    static constexpr const char* kTimeoutSetting = "remoteSettings.timeoutMs";
    static constexpr const char* kIntervalKey = "TimeIntervalShowAds";
    static constexpr int kMinInterval = 120;
    static constexpr int kMaxInterval = 9999;

    // Receives the interval in seconds (the ad manager's setter); set by content.
    std::function<void(int)> applyInterval;
    // The transport; the desktop's libcurl client unless a test puts its own.
    std::shared_ptr<IHttpClient> http;

    void Start() override;
    void ApplyRemoteSettings(const RemoteSettingsResponse& response);

    // The settings in an HTTP answer, or none (logged) when it is not one.
    static std::optional<RemoteSettingsResponse> ParseResponse(const HttpResponse& answer);
    // 120 or less → 120, above 9999 → 9999.
    static int ClampInterval(long long seconds);
    // A JSON number of any size and sign, clamped, never wrapped; none when it is not a number.
    static std::optional<int> IntervalOf(const Json& value);
    bool Finished() const { return finished_; }

  private:
    static Routine Fetch(Ref<RemoteConfigLoader> self, std::shared_ptr<std::future<HttpResponse>> pending);
    bool finished_ = false;
};
