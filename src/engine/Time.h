// Frame time: scaled and unscaled delta, time scale, totals, frame count. The window feeds the
// real clock; headless runs and tests step a virtual clock.
#pragma once
#include <chrono>
#include <functional>

namespace Time {
extern float deltaTime;          // scaled, seconds of this frame
extern float unscaledDeltaTime;  // real seconds of this frame
extern float timeScale;
extern double time;                  // game time since start (scaled)
extern double unscaledTime;          // real time since start, advanced per frame
extern double realtimeSinceStartup;  // same clock as unscaledTime
extern long long frameCount;
// Starts a frame of `realDelta` seconds, `idleSeconds` of which the app slept with nothing to do:
// the rest is capped like a stall, the idle part counts whole.
void BeginFrame(float realDelta, float idleSeconds = 0);
void Reset();
}  // namespace Time

// Wall-clock dates (daily rewards); tests can move it.
namespace Clock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
void SetOverride(std::function<TimePoint()> now);  // empty function = the real clock
}  // namespace Clock
