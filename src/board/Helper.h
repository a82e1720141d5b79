// Small shared helpers of the boards, one source file per subject: the compact number text shown
// on bricks (HelperNumbers.cpp), colour shifts (HelperColors.cpp), the connectivity query
// (HelperConnectivity.cpp; the platform's probe is in sdk/) and the per-frame animation routines
// (HelperRoutines.cpp).
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"

class Component;
class RectTransform;

struct Helper {
    // Power of ten (0, 3, ..., 306) -> the suffix shown for it; built on first use.
    static const std::map<int, std::string>& Scales();

    // Decimal text of number; above 8192 the leading digits of its group of three plus a suffix
    // ("8K", "123M"), cut, never rounded. Negative numbers are shown in full.
    static std::string FormatNumber(long long number);
    // "+N" for a score pop-up; empty (no pop-up) for a gain that is not positive.
    static std::string GainText(long long points) { return points > 0 ? "+" + FormatNumber(points) : ""; }

    // Shifts hue, saturation and value, each clamped to [0, 1] (hue does not wrap); alpha becomes 1.
    static Color ChangeHSVColor(Color color, float deltaHue, float deltaSatuaration, float deltaBrightness);

    // Never blocks: returns the last known answer and refreshes it in the background at most every
    // few seconds. An override, then BRIXORA_ONLINE=0/1, take precedence over the probe.
    static bool IsInternetConnected();
    static void SetConnectivityOverride(std::optional<bool> online);
    // Replaces the platform's probe (nullptr restores it) and forgets the cached answer.
    static void SetConnectivityProbe(std::function<bool()> probe,
                                     std::chrono::milliseconds interval = std::chrono::seconds(5));
    // The platform's probe from now on: TCP connects tried in turn to "IP:port" items (IPv4 numbers,
    // no names) joined by commas; until then it answers offline. False, leaving the probe as it
    // was, for a list it cannot read.
    static bool SetConnectivityTargets(const std::string& list);
    // Whether SetConnectivityTargets would take `list`.
    static bool CheckConnectivityTargets(const std::string& list);

    // Runs onComplete once, `delay` seconds of game time later (at least one frame), as a routine of
    // `behaviour`: it never runs once that object is deactivated or destroyed.
    static void DelayedCall(Component* behaviour, float delay, std::function<void()> onComplete);
    // Slides the anchored position to `position` in `time` seconds, waits, then calls OnComplete.
    static Routine DoLocalMove(RectTransform* rect, Vec2 position, float time = 0.1f,
                               float delayAfterMoved = 0, std::function<void()> OnComplete = nullptr);
    // Reports values from start to target over `time` seconds; the last one is `target` exactly.
    static Routine DoLerp(Vec2 start, Vec2 target, std::function<void(Vec2)> onUpdate, float time = 0.1f);
    // Changes the local scale to `scale` over `time` seconds.
    static Routine DoLocalScale(RectTransform* transform, Vec3 scale, float time = 0.1f);
};
