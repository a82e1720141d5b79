// Tweens: values animated over game or unscaled time, with easing, delay, loops and completion
// callbacks; sequences chain and overlap them. A tween is linked to its target object and dies
// with it without touching it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InSine,
    OutSine,
    InOutSine,
    OutBounce
};
float EaseValue(Ease ease, float t);
enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
}

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : c_(std::move(c)) {}
    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = forever
    Tween& SetUpdate(bool unscaledTime);
    // Dies with `target` (checked every frame; nothing runs after it is gone).
    Tween& SetLink(const Object* target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsActive() const;   // not yet finished or killed
    float Duration() const;  // one loop, without delay
    explicit operator bool() const { return bool(c_); }
    const std::shared_ptr<detail::TweenCore>& core() const { return c_; }

  protected:
    std::shared_ptr<detail::TweenCore> c_;
};

class Sequence : public Tween {
  public:
    Sequence();
    Sequence& Append(Tween t);
    Sequence& Join(Tween t);  // starts with the last appended item
    Sequence& Insert(float at, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

namespace Tweens {
// Generic float tween from the value `get` returns when it starts to `end`.
Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween ToVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration);
Tween ToVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration);
Tween ToColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration);
// A number from `from` to `to` reported every frame (no target).
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
Tween DelayedCall(float delay, std::function<void()> fn);
// Advances every running tween by this frame's time.
void Update();
int Kill(const Object* target, bool complete = false);
void KillAll();
int ActiveCount();
// Seconds of real time until some tween needs a frame: 0 while one animates, the rest of its
// delay while it waits, infinity when none runs (game-time tweens wait while time is stopped).
double SecondsUntilDue();
}  // namespace Tweens

class RectTransform;
// Shortcuts on a screen object's transform, linked to its object.
Tween DOScale(RectTransform& t, Vec3 end, float duration);
Tween DOScale(RectTransform& t, float end, float duration);
Tween DOAnchorPos(RectTransform& t, Vec2 end, float duration);
Tween DOLocalRotate(RectTransform& t, float degrees, float duration);
Tween DOWorldMove(RectTransform& t, Vec2 worldEnd, float duration);
// A short shake of the anchored position or scale (strength in units, decaying).
Tween DOShakePosition(RectTransform& t, float duration, float strength, int vibrato = 10);
Tween DOPunchScale(RectTransform& t, Vec3 punch, float duration, int vibrato = 6);
