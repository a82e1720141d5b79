#include "app/RunSettings.h"

#include <chrono>
#include <cstdlib>
#include <set>

#include "board/Helper.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/NotificationsSender.h"
#include "services/RateGameManager.h"
#include "services/RemoteConfigLoader.h"

namespace {
const std::set<std::string>& Names() {
    static const std::set<std::string> names = {
        "ads.init",
        "ads.initDelay",
        "ads.fill",
        "ads.loadDelay",
        "ads.load",
        "ads.rewardedSeconds",
        "ads.closeDelay",
        "ads.bannerRefresh",
        "ads.seed",
        "net.online",
        "net.probe",
        "clock.offset",
        NotificationsSender::kBusSetting,
        RemoteConfigLoader::kUrlSetting,
        RemoteConfigLoader::kTimeoutSetting,
        RateGameManager::kStoreUrlSetting,
        "legal.termsUrl",
        "legal.privacyUrl",
    };
    return names;
}
}  // namespace

const char* RunSettingsHelp() {
    return "Settings (--set NAME=VALUE, repeatable):\n"
           "  ads.init=ok|fail        the advertising network starts or fails\n"
           "  ads.fill=0..1           share of advertisement loads that succeed (1)\n"
           "  ads.load=normal|fail|never  loads succeed by fill rate, always fail, or never answer\n"
           "  ads.loadDelay=S         seconds a load takes, 0.5 to 1.5 times S (1.5)\n"
           "  ads.rewardedSeconds=S   countdown of a rewarded advertisement (5)\n"
           "  ads.closeDelay=S        an interstitial's close button appears after S seconds (1)\n"
           "  ads.initDelay=S, ads.bannerRefresh=S, ads.seed=N\n"
           "  net.online=1|0          connected or not, without probing\n"
           "  net.probe=IP:PORT,...   addresses the connectivity probe connects to\n"
           "  clock.offset=S          shift the wall clock by S seconds (tests)\n"
           "  remoteSettings.url, remoteSettings.timeoutMs, notifications.bus, rating.storeUrl\n"
           "                          the services' endpoints (also in settings.json of the data folder)\n"
           "  legal.termsUrl, legal.privacyUrl  the publisher's pages for the terms and the privacy\n"
           "                          notice; unset, the texts shipped with the app open in the app\n";
}

bool StoreRunSettings(const std::vector<std::string>& assignments, std::string& error) {
    for (const std::string& a : assignments) {
        std::string name, value;
        if (!Settings::Parse(a, name, value, error)) return false;
        if (!Names().count(name)) {
            error = "unknown setting '" + name + "'";
            return false;
        }
        Settings::Set(name, value);
    }
    return true;
}

bool ApplyRunSettings(bool offlineByDefault, std::string& error) {
    if (auto text = Settings::Get("clock.offset")) {
        char* end = nullptr;
        const double offset = std::strtod(text->c_str(), &end);
        if (text->empty() || *end) {
            error = "clock.offset needs seconds, got '" + *text + "'";
            return false;
        }
        const auto shift = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(offset));
        Clock::SetOverride([shift] { return std::chrono::system_clock::now() + shift; });
    }
    const auto probe = Settings::Get("net.probe");
    if (probe && !Helper::SetConnectivityTargets(*probe)) {
        error = "net.probe needs IP:PORT items joined by commas, got '" + *probe + "'";
        return false;
    }
    if (auto online = Settings::Get("net.online")) {
        if (*online != "0" && *online != "1") {
            error = "net.online needs 1 or 0, got '" + *online + "'";
            return false;
        }
        Helper::SetConnectivityOverride(*online == "1");
    } else if (offlineByDefault && !probe && !std::getenv("BRIXORA_ONLINE")) {
        // Headless and scripted runs never reach off this machine unless told to.
        Helper::SetConnectivityOverride(false);
    }
    return true;
}
