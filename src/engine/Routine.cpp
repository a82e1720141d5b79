/*
 * Runs coroutines one wait at a time. Step checks whether the current wait is over and resumes the
 * body, which runs to its next co_await; there an await_transform overload records the new wait in
 * the promise and suspends. An awaited routine is owned by its parent's promise and stepped
 * through the parent. SecondsUntilReady reads the same promise fields without resuming anything.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Our own frame goes first, then the source is emptied, so no frame is ever destroyed by
        // two owners.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // final_suspend suspends, so a finished frame stays allocated until this call; destroying it
    // also destroys a child its promise still holds.
    if (h_) h_.destroy();
}

bool Routine::Step() {
    if (Done()) return false;
    auto& p = h_.promise();
    if (p.wait == promise_type::Wait::Child) {
        if (p.child && p.child->Step()) return true;
        // A child that finishes in this Step lets the parent go on in the same call.
        p.child.reset();
    } else if (!p.Ready()) {
        return true;
    }
    // Cleared before resuming, because the body stores its next wait during resume; clearing
    // afterwards would wipe it.
    p.wait = promise_type::Wait::None;
    p.condition = nullptr;
    h_.resume();
    return !h_.done();
}

double Routine::SecondsUntilReady() const {
    if (Done()) return INFINITY;
    const auto& p = h_.promise();
    if (p.wait == promise_type::Wait::Child) return p.child ? p.child->SecondsUntilReady() : 0;
    // A time wait set this frame is due when its time is; the frame in between has nothing to do.
    if (p.wait == promise_type::Wait::None) return 0;
    // With 3 game seconds left, a timeScale of 2 gives 1.5 real seconds; at 0 game time stands
    // still, hence infinity.
    if (p.wait == promise_type::Wait::GameTime)
        return Time::timeScale > 0 ? std::max(0.0, (p.until - Time::time) / Time::timeScale) : INFINITY;
    if (p.wait == promise_type::Wait::RealTime) return std::max(0.0, p.until - Time::realtimeSinceStartup);
    return 0;  // frames and conditions are looked at every frame
}

// Rethrows to learn the type, logs it and swallows it. The coroutine then reaches its final
// suspend, so Done turns true and Step returns false, just as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    until = Time::time + w.seconds;
    frame = Time::frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    until = Time::realtimeSinceStartup + w.seconds;
    frame = Time::frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    frame = Time::frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::While;
    condition = std::move(w.condition);
    frame = Time::frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    // The awaited routine runs its first step at once; the parent resumes once it has finished,
    // at the earliest on the next frame.
    child = std::make_unique<Routine>(std::move(r));
    if (!child->Step()) {
        child.reset();
        wait = Wait::Frame;
        frame = Time::frameCount;
    } else {
        // Step asks the child itself for this kind of wait and does not go through Ready, so no
        // frame is recorded.
        wait = Wait::Child;
    }
    return {};
}

bool Routine::promise_type::Ready() const {
    // Every wait lasts at least until the next frame.
    if (wait != Wait::None && Time::frameCount <= frame) return false;
    switch (wait) {
        case Wait::None:
            return true;
        case Wait::GameTime:
            return Time::time >= until - 1e-9;
        case Wait::RealTime:
            return Time::realtimeSinceStartup >= until - 1e-9;
        case Wait::Frame:
            return true;
        case Wait::Until:
            // An empty condition counts as met, here and for While, since calling an empty
            // std::function throws.
            return !condition || condition();
        case Wait::While:
            return !condition || !condition();
        case Wait::Child:
            return !child;
    }
    return true;
}
