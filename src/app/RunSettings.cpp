/*
 * Checks run settings against one table of rules, stores those of the command line and applies the
 * ones that act on the clock and on connectivity. StoreRunSettings and DropBadFileSettings both
 * judge values with CheckRunSetting, but the first stops at a bad value while the second erases it
 * and goes on. ApplyRunSettings reads the values back from Settings, so it has to run after they
 * are stored.
 */
#include "app/RunSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>

#include "board/Helper.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/NotificationsSender.h"
#include "services/RateGameManager.h"
#include "services/RemoteConfigLoader.h"

namespace {
// What each setting takes. A number is written plainly (no spaces, no NaN or infinity, no hex)
// and lies within its range; words are one of a list; a text holds no control characters.
struct Rule {
    // The kind decides which other fields count: min, max and whole for Number, words for Words,
    // none for Text and Probe.
    enum class Kind { Number, Words, Text, Probe } kind;
    double min = 0, max = 0;
    bool whole = false;
    std::vector<std::string> words = {};
};
using Kind = Rule::Kind;
// In seconds, with leap days averaged in: 315,576,000.
constexpr double kTenYears = 10 * 365.25 * 86400;

const std::map<std::string, Rule>& Rules() {
    // Built on the first call and shared by later ones. The upper bound of ads.seed is 2^53-1, up
    // to which a double holds every whole number exactly.
    static const std::map<std::string, Rule> rules = {
        {"ads.init", {Kind::Words, 0, 0, false, {"ok", "fail"}}},
        {"ads.initDelay", {Kind::Number, 0, 3600}},
        {"ads.fill", {Kind::Number, 0, 1}},
        {"ads.loadDelay", {Kind::Number, 0, 3600}},
        {"ads.load", {Kind::Words, 0, 0, false, {"normal", "fail", "never"}}},
        {"ads.rewardedSeconds", {Kind::Number, 1, 3600}},
        {"ads.closeDelay", {Kind::Number, 0, 3600}},
        {"ads.bannerRefresh", {Kind::Number, 5, 3600}},
        {"ads.seed", {Kind::Number, 0, 9007199254740991.0, true}},
        {"net.online", {Kind::Words, 0, 0, false, {"1", "0"}}},
        {"net.probe", {Kind::Probe}},
        {"clock.offset", {Kind::Number, -kTenYears, kTenYears}},
        {NotificationsSender::kBusSetting, {Kind::Text}},
        {RemoteConfigLoader::kUrlSetting, {Kind::Text}},
        {RemoteConfigLoader::kTimeoutSetting, {Kind::Number, 100, 30000, true}},
        {RateGameManager::kStoreUrlSetting, {Kind::Text}},
        {"legal.termsUrl", {Kind::Text}},
        {"legal.privacyUrl", {Kind::Text}},
    };
    return rules;
}

// The part of the error message after "needs": net.online gives "1|0", ads.fill gives "a number
// from 0 to 1".
std::string Range(const Rule& r) {
    auto text = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return std::string(buf);
    };
    switch (r.kind) {
        case Kind::Number:
            return (r.whole ? "a whole number from " : "a number from ") + text(r.min) + " to " + text(r.max);
        case Kind::Words: {
            std::string out;
            for (size_t i = 0; i < r.words.size(); ++i) out += (i ? "|" : "") + r.words[i];
            return out;
        }
        case Kind::Probe:
            return "IP:PORT items joined by commas";
        case Kind::Text:
            break;
    }
    return "a text without control characters";
}

// The pattern comes before strtod because strtod alone would also take leading spaces, "nan",
// "inf" and hex. "-0.5" and "1e3" pass; ".5", "+1" and "007" do not. `out` is written only once
// the pattern has matched.
bool PlainNumber(const std::string& v, double& out) {
    static const std::regex number("-?(0|[1-9][0-9]{0,19})(\\.[0-9]{1,20})?([eE][-+]?[0-9]{1,3})?");
    // The longest text the pattern accepts has 47 characters, so the length test refuses no good
    // number and spares the regex long input.
    if (v.size() > 48 || !std::regex_match(v, number)) return false;
    out = std::strtod(v.c_str(), nullptr);
    // "1e999" fits the pattern but overflows to infinity.
    return std::isfinite(out);
}
}  // namespace

std::string CheckRunSetting(const std::string& name, const std::string& value) {
    auto it = Rules().find(name);
    if (it == Rules().end()) return "unknown setting '" + name + "'";
    const Rule& r = it->second;
    bool ok = true;
    switch (r.kind) {
        case Kind::Number: {
            double v = 0;
            // Both bounds are included. A fraction fails a whole-number rule because it differs
            // from its floor: 1.5 against 1.
            ok = PlainNumber(value, v) && v >= r.min && v <= r.max && (!r.whole || v == std::floor(v));
            break;
        }
        case Kind::Words:
            // The match is exact, so "OK" is refused where "ok" is listed.
            ok = std::find(r.words.begin(), r.words.end(), value) != r.words.end();
            break;
        case Kind::Probe:
            ok = Helper::CheckConnectivityTargets(value);
            break;
        case Kind::Text:
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative and pass for control characters. Tabs and line breaks are below 0x20 and
            // are refused.
            ok = value.size() <= 4096 &&
                 std::none_of(value.begin(), value.end(), [](char c) { return (unsigned char)c < 0x20; });
            break;
    }
    if (ok) return "";
    // The value is echoed in the message, so it is cut to 40 bytes and its control characters
    // become '?', which keeps the message on one line.
    std::string shown = value.size() > 40 ? value.substr(0, 40) + "..." : value;
    for (char& c : shown)
        if ((unsigned char)c < 0x20) c = '?';
    return name + " needs " + Range(r) + ", got '" + shown + "'";
}

void DropBadFileSettings(const std::string& file) {
    for (const std::string& name : Settings::Names()) {
        // A name without a rule is left in place here, while on the command line it is an error.
        if (!Rules().count(name)) continue;
        const std::string why = CheckRunSetting(name, *Settings::Get(name));
        if (why.empty()) continue;
        Log::Warning("Setting in " + file + " ignored, the default is used: " + why);
        Settings::Erase(name);
    }
}

// The names and ranges are written out by hand, so a change in Rules() needs the same change here.
const char* RunSettingsHelp() {
    return "Settings (--set NAME=VALUE, repeatable; a bad value exits with code 2):\n"
           "  ads.init=ok|fail        the advertising network starts or fails\n"
           "  ads.fill=0..1           share of advertisement loads that succeed (1)\n"
           "  ads.load=normal|fail|never  loads succeed by fill rate, always fail, or never answer\n"
           "  ads.loadDelay=0..3600   seconds a load takes, 0.5 to 1.5 times S (1.5)\n"
           "  ads.rewardedSeconds=1..3600  countdown of a rewarded advertisement (5)\n"
           "  ads.closeDelay=0..3600  an interstitial's close button appears after S seconds (1)\n"
           "  ads.initDelay=0..3600, ads.bannerRefresh=5..3600, ads.seed=0..2^53-1 (whole)\n"
           "  net.online=1|0          connected or not, without probing\n"
           "  net.probe=IP:PORT,...   addresses the connectivity probe connects to\n"
           "  clock.offset=S          shift the wall clock by S seconds, within 10 years (tests)\n"
           "  remoteSettings.timeoutMs=100..30000 (whole)\n"
           "  remoteSettings.url, notifications.bus, rating.storeUrl: texts\n"
           "                          the services' endpoints (also in settings.json of the data folder,\n"
           "                          where a bad value is ignored with a warning)\n"
           "  legal.termsUrl, legal.privacyUrl  the publisher's pages for the terms and the privacy\n"
           "                          notice; unset, the texts shipped with the app open in the app\n"
           "  Numbers are written plainly: no spaces, NaN, infinity or hex.\n";
}

// Each assignment is stored before the next one is parsed, so when the third fails the first two
// stay set.
bool StoreRunSettings(const std::vector<std::string>& assignments, std::string& error) {
    for (const std::string& a : assignments) {
        std::string name, value;
        if (!Settings::Parse(a, name, value, error)) return false;
        if (std::string why = CheckRunSetting(name, value); !why.empty()) {
            error = why;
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
        // Anything left after the number is an error. An empty text needs its own test, since
        // there the end pointer already stands on the terminator.
        if (text->empty() || *end) {
            error = "clock.offset needs seconds, got '" + *text + "'";
            return false;
        }
        // The cast keeps fractions of a second, down to the tick of the system clock.
        const auto shift = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(offset));
        // The function outlives this call, so it holds the shift by value. Time still runs on,
        // only moved by that amount.
        Clock::SetOverride([shift] { return std::chrono::system_clock::now() + shift; });
    }
    const auto probe = Settings::Get("net.probe");
    if (probe && !Helper::SetConnectivityTargets(*probe)) {
        error = "net.probe needs IP:PORT items joined by commas, got '" + *probe + "'";
        return false;
    }
    // An explicit net.online wins over everything else. Without it, the offline default gives way
    // to net.probe or to BRIXORA_ONLINE being present, whatever its value, even "0". When neither
    // branch applies, no override is set here.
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
