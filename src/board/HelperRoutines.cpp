/*
 * Per-frame animations written as coroutines: each one reads or takes a start value, passes on an
 * interpolated value every frame and ends by setting the exact target, so a long last frame leaves
 * no offset. The two that write to a RectTransform hold a handle to its object and end early once
 * that object is gone.
 */
#include "board/Helper.h"
#include "engine/Component.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

// The leading :: selects the global function; without it the name would mean this method again.
void Helper::DelayedCall(Component* behaviour, float delay, std::function<void()> onComplete) {
    ::DelayedCall(behaviour, delay, std::move(onComplete));
}

// The rectangle is reached through a checked handle: the routine's host may outlive it.
Routine Helper::DoLocalMove(RectTransform* rect, Vec2 position, float time, float delayAfterMoved,
                            std::function<void()> OnComplete) {
    Ref<GameObject> owner(rect ? rect->gameObject() : nullptr);
    if (!owner) co_return;
    Vec2 start = rect->anchoredPosition;
    // Time counts from one frame in, so the first write already moves: with time 0.1 and a frame
    // of 0.02 s it lands at 20%. A time no longer than one frame skips the loop and goes straight
    // to the target.
    float t = Time::deltaTime;
    while (t < time) {
        if (!owner) co_return;
        rect->anchoredPosition = start + (position - start) * Mathf::Clamp01(t / time);
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    if (!owner) co_return;
    rect->anchoredPosition = position;
    co_await WaitForSeconds{delayAfterMoved};
    if (OnComplete) OnComplete();
}

Routine Helper::DoLerp(Vec2 start, Vec2 target, std::function<void(Vec2)> onUpdate, float time) {
    float t = Time::deltaTime;
    while (t < time) {
        if (onUpdate) onUpdate(start + (target - start) * Mathf::Clamp01(t / time));
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    if (onUpdate) onUpdate(target);
}

Routine Helper::DoLocalScale(RectTransform* transform, Vec3 scale, float time) {
    Ref<GameObject> owner(transform ? transform->gameObject() : nullptr);
    if (!owner) co_return;
    Vec3 start = transform->localScale;
    float t = Time::deltaTime;
    while (t < time) {
        if (!owner) co_return;
        transform->localScale = start + (scale - start) * Mathf::Clamp01(t / time);
        co_await NextFrame{};
        t += Time::deltaTime;
    }
    if (owner) transform->localScale = scale;
}
