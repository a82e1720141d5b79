/*
 * Fetches settings over HTTP without blocking a frame and passes one number on. Start sends the
 * request and leaves its future to the coroutine Fetch, which polls it, has ParseResponse check
 * the answer and gives a usable one to ApplyRemoteSettings. That turns the value into a whole
 * number of seconds in range and calls applyInterval. A failed or stale answer stops on the way
 * and leaves the interval as it was.
 */
#include "services/RemoteConfigLoader.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/RemoteSettingsResponse.h"

void RemoteConfigLoader::Start() {
    const std::string url = Settings::GetString(kUrlSetting, "");
    if (url.empty()) {
        finished_ = true;  // no endpoint: offline, the default interval stays
        return;
    }
    if (!http) http = CreateHttpClient();
    HttpRequest request;
    request.url = url;
    request.timeoutMs = std::clamp<long>(long(Settings::GetNumber(kTimeoutSetting, 5000)), 100, 30000);
    auto pending = std::make_shared<std::future<HttpResponse>>(http->Get(request));
    StartCoroutine(Fetch(Ref<RemoteConfigLoader>(this), pending));
}

Routine RemoteConfigLoader::Fetch(Ref<RemoteConfigLoader> self,
                                  std::shared_ptr<std::future<HttpResponse>> pending) {
    // Checked a few times a second on real time, so a paused game still takes the answer.
    while (pending->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await WaitForSecondsRealtime{0.1f};
    // The loader may have gone during the wait, so this comes before any use of its members.
    if (!self) co_return;
    const HttpResponse answer = pending->get();
    if (auto response = ParseResponse(answer)) self->ApplyRemoteSettings(*response);
    // Set after a failed answer too: it says the attempt is over, not that an interval was
    // applied.
    self->finished_ = true;
}

std::optional<RemoteSettingsResponse> RemoteConfigLoader::ParseResponse(const HttpResponse& answer) {
    if (!answer.ok) {
        Log::Warning("Remote settings were not fetched: " + answer.error);
        return std::nullopt;
    }
    auto json = ParseJson(answer.body);
    if (!json || !json->is_object()) {
        Log::Warning("Remote settings answer is not a JSON object; ignored");
        return std::nullopt;
    }
    RemoteSettingsResponse response;
    // An answer without "origin" counts as fresh; one whose "origin" is not a string does not.
    response.fromRemote = true;
    if (auto it = json->find("origin"); it != json->end())
        response.fromRemote = it->is_string() && it->get<std::string>() == "remote";
    response.values = std::move(*json);
    return response;
}

// Clamped while still 64 bits wide, so 5000000000 gives 9999 instead of wrapping in the cast.
int RemoteConfigLoader::ClampInterval(long long seconds) {
    return int(std::clamp<long long>(seconds, kMinInterval, kMaxInterval));
}

void RemoteConfigLoader::ApplyRemoteSettings(const RemoteSettingsResponse& response) {
    if (!response.fromRemote) return;
    // Starts at 120, so a fresh answer that lacks the key still sets the interval, to the least.
    int interval = ClampInterval(0);
    if (auto it = response.values.find(kIntervalKey); it != response.values.end()) {
        if (auto value = IntervalOf(*it))
            interval = *value;
        else
            Log::Warning(std::string("Remote setting ") + kIntervalKey +
                         " is not a number; the least is used");
    }
    Log::Info("Interstitial interval from remote settings: " + std::to_string(interval) + " s");
    if (applyInterval) applyInterval(interval);
}

// Unsigned first: the parser's integer test is true for unsigned numbers too, which do not fit
// a signed read. Floats are clamped as doubles, so a huge one never overflows a cast.
std::optional<int> RemoteConfigLoader::IntervalOf(const Json& value) {
    if (value.is_number_unsigned()) {
        const unsigned long long n = value.get<unsigned long long>();
        // Compared before the cast: a number above the signed range would turn negative and come
        // out as 120, not 9999.
        return n > (unsigned long long)kMaxInterval ? kMaxInterval : ClampInterval((long long)n);
    }
    if (value.is_number_integer()) return ClampInterval(value.get<long long>());
    // The fraction is dropped after clamping: 300.9 gives 300.
    if (value.is_number_float())
        return int(std::clamp(value.get<double>(), double(kMinInterval), double(kMaxInterval)));
    return std::nullopt;
}
