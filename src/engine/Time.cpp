#include "engine/Time.h"

#include <algorithm>

namespace Time {
float deltaTime = 0;
float unscaledDeltaTime = 0;
float timeScale = 1;
double time = 0;
double unscaledTime = 0;
double realtimeSinceStartup = 0;
long long frameCount = 0;

void BeginFrame(float realDelta, float idleSeconds) {
    if (realDelta < 0) realDelta = 0;
    idleSeconds = std::clamp(idleSeconds, 0.f, realDelta);
    // A stall (debugger, window drag) must not teleport every animation; sleeping while nothing
    // animated moves nothing, so that time counts in full.
    realDelta = std::min(realDelta - idleSeconds, 0.1f) + idleSeconds;
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    realtimeSinceStartup = unscaledTime;
    ++frameCount;
}

void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
}
}  // namespace Time

namespace Clock {
namespace {
std::function<TimePoint()> g_override;
}
TimePoint Now() {
    return g_override ? g_override() : std::chrono::system_clock::now();
}
void SetOverride(std::function<TimePoint()> now) {
    g_override = std::move(now);
}
}  // namespace Clock
