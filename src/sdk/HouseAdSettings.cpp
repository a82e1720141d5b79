/*
 * Builds the advertising settings from named run settings, using the struct's defaults as
 * fallbacks and keeping the numbers within set limits.
 */
#include "sdk/HouseAdSettings.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {
float NonNegative(const char* name, float fallback) {
    return std::max(0.f, float(Settings::GetNumber(name, fallback)));
}
}  // namespace

HouseAdSettings HouseAdSettings::FromRunSettings() {
    HouseAdSettings s;
    // An unknown word is logged and then treated like "ok"; ads.load below handles its words the
    // same way.
    const std::string init = Settings::GetString("ads.init", "ok");
    if (init == "fail")
        s.initializationFails = true;
    else if (init != "ok")
        Log::Warning("Setting ads.init must be ok or fail, not '" + init + "'");
    s.initializationDelay = NonNegative("ads.initDelay", s.initializationDelay);
    // A share, so 1.7 becomes 1 and -0.2 becomes 0.
    s.fillRate = std::clamp(float(Settings::GetNumber("ads.fill", s.fillRate)), 0.f, 1.f);
    s.loadDelay = NonNegative("ads.loadDelay", s.loadDelay);
    const std::string load = Settings::GetString("ads.load", "normal");
    if (load == "fail")
        s.loadMode = LoadMode::Fail;
    else if (load == "never")
        s.loadMode = LoadMode::Never;
    else if (load != "normal")
        Log::Warning("Setting ads.load must be normal, fail or never, not '" + load + "'");
    // At least one second, so there is a countdown to sit out.
    s.rewardedSeconds = std::max(1.f, float(Settings::GetNumber("ads.rewardedSeconds", s.rewardedSeconds)));
    s.interstitialCloseDelay = NonNegative("ads.closeDelay", s.interstitialCloseDelay);
    s.bannerRefresh = std::max(5.f, float(Settings::GetNumber("ads.bannerRefresh", s.bannerRefresh)));
    const double seed = Settings::GetNumber("ads.seed", double(s.seed));
    // A negative seed keeps the default, as converting it to an unsigned type would be undefined.
    // Fractions are cut: 7.9 gives 7.
    if (seed >= 0) s.seed = uint64_t(seed);
    return s;
}
