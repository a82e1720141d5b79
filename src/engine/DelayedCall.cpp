/*
 * Starts a coroutine on the host that waits and then makes the call; a null host or an empty
 * callback means nothing is called.
 */
#include "engine/DelayedCall.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace {
Routine DelayedRoutine(float delay, std::function<void()> onComplete) {
    co_await WaitForSeconds{delay};
    if (onComplete) onComplete();
}
}  // namespace

void DelayedCall(Component* host, float delay, std::function<void()> onComplete) {
    if (!host) return;
    host->StartCoroutine(DelayedRoutine(delay, std::move(onComplete)));
}
