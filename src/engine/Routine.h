// Resumable routines as C++20 coroutines, hosted by a component (StartCoroutine). A routine waits
// with co_await on WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitUntil or
// another Routine. Coroutine functions take their parameters by value; never make a capturing
// lambda a coroutine.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // Runs until the next wait that is not yet over; returns true while unfinished.
    bool Step();
    // Real seconds until Step has something to do (0: the next frame; infinity: never on its own).
    double SecondsUntilReady() const;

    struct promise_type {
        enum class Wait { None, GameTime, RealTime, Frame, Until, While, Child };
        Wait wait = Wait::None;
        double until = 0;
        long long frame = 0;
        std::function<bool()> condition;
        std::unique_ptr<Routine> child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& r);
        bool Ready() const;
    };

  private:
    Handle h_;
};

// A handle to a started routine, for StopCoroutine.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<Routine> r) : r_(std::move(r)) {}
    bool Running() const {
        auto r = r_.lock();
        return r && !r->Done();
    }
    std::shared_ptr<Routine> Lock() const { return r_.lock(); }

  private:
    std::weak_ptr<Routine> r_;
};
