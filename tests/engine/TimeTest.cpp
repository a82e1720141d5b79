/*
 * Drives routines, tweens, an event and an animator through simulated time and checks what each
 * has done at chosen moments. A test builds an object, starts the work, then advances the clock
 * with Frames or Seconds, which is what resumes waiting routines and moves tweens. The routine
 * helpers report through pointers to counters and logs local to a test. Time::timeScale is shared
 * state that slows or freezes game time, while real-time waits and unscaled tweens ignore it. The
 * event test needs no clock, so it alone runs without the engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {
class Host : public Component {
    COMPONENT(Host)
};

// The coroutine keeps a copy of the pointer, not of the counter, so the counter must outlive the
// wait. A routine stopped before its deadline never reaches the increment, which is how the tests
// detect cancellation.
Routine CountAfter(int* counter, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    ++*counter;
}

// Counts before it waits and never returns by itself: one step at the start plus one per frame, so
// three frames give 1 + 3 = 4.
Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<int>* log) {
    log->push_back(1);
    co_await WaitForSeconds{0.1f};
    log->push_back(2);
}
Routine Parent(std::vector<int>* log) {
    log->push_back(0);
    co_await Child(log);
    log->push_back(3);
}

using Routines = EngineTest;

TEST_F(Routines, FirstStepRunsAtOnceAndWaitsUseGameTime) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    h->StartCoroutine(Ticker(&n));
    EXPECT_EQ(n, 1) << "the body up to its first wait runs inside StartCoroutine";
    Frames(3);
    EXPECT_EQ(n, 4);

    int fired = 0;
    h->StartCoroutine(CountAfter(&fired, 0.5f, false));
    // The two steps straddle the deadline: 0.45 s is short of the 0.5 s wait and 0.55 s is past
    // it, so frame rounding cannot decide the result.
    Seconds(0.45f);
    EXPECT_EQ(fired, 0);
    Seconds(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Routines, ZeroWaitStillWaitsForTheNextFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int fired = 0;
    // A wait of zero still suspends, so code after it never runs inside StartCoroutine.
    h->StartCoroutine(CountAfter(&fired, 0, false));
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(Routines, StopWhenHostDeactivatedOrDestroyed) {
    GameObject* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    int n = 0;
    h->StartCoroutine(Ticker(&n));
    // Deactivated before a frame has passed, so the only count is the one made inside
    // StartCoroutine. It must stay 1 through three inactive and three active frames.
    go->SetActive(false);
    Frames(3);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(n, 1) << "reactivating does not resume stopped routines";

    int fired = 0;
    h->StartCoroutine(CountAfter(&fired, 0.1f, false));
    Destroy(go);
    Seconds(0.5f);
    EXPECT_EQ(fired, 0);
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int game = 0, real = 0;
    h->StartCoroutine(CountAfter(&game, 0.2f, false));
    h->StartCoroutine(CountAfter(&real, 0.2f, true));
    // Set once both waits are pending. The frozen second uses up none of the 0.2 s game wait, so
    // that one still needs its full time after the scale returns to 1, hence the later 0.25 s.
    Time::timeScale = 0;
    Seconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::timeScale = 1;
    Seconds(0.25f);
    EXPECT_EQ(game, 1);
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToTheEnd) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int> log;
    h->StartCoroutine(Parent(&log));
    // The child starts inside the parent's first step, so 1 is logged without a frame passing. The
    // parent's 3 can only follow the child's 2, because the parent resumes when the child has
    // finished.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

using Tweening = EngineTest;

TEST_F(Tweening, ReachesEndValueAndCompletesOnce) {
    GameObject* go = GameObject::Create("t");
    int done = 0;
    DOAnchorPos(go->transform(), {100, 50}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
    Seconds(0.25f);
    // A linear tween would be at 50 halfway, and an ease-out is ahead of that. The later exact
    // comparison requires the end value itself, with no overshoot left over.
    EXPECT_GT(go->transform().anchoredPosition.x, 50);
    Seconds(0.5f);
    EXPECT_EQ(go->transform().anchoredPosition, (Vec2{100, 50}));
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, LinkedTargetDestroyedStopsWithoutCallbacks) {
    GameObject* go = GameObject::Create("t");
    int done = 0;
    // No SetLink call is needed here: the tween ends with the object whose transform it scales.
    // The handle may still be queried afterwards and reports inactive.
    Tween t = DOScale(go->transform(), 2.f, 0.5f).OnComplete([&] { ++done; });
    Seconds(0.1f);
    DestroyImmediate(go);
    Seconds(1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, TimeScaleAndUnscaledUpdate) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    DOAnchorPos(a->transform(), {10, 0}, 0.2f);
    // SetUpdate(true) puts this tween on unscaled time, so it finishes while the other has not
    // moved.
    DOAnchorPos(b->transform(), {10, 0}, 0.2f).SetUpdate(true);
    Time::timeScale = 0;
    Seconds(0.5f);
    EXPECT_EQ(a->transform().anchoredPosition.x, 0);
    EXPECT_EQ(b->transform().anchoredPosition.x, 10);
}

TEST_F(Tweening, SequenceAppendJoinIntervalCallback) {
    GameObject* go = GameObject::Create("s");
    auto& t = go->transform();
    std::vector<std::string> log;
    Sequence s;
    // Timeline: scale and move share 0 to 0.2 s, the interval runs to 0.4, the callback fires
    // there, and the last scale ends at 0.6. The checks fall at 0.2, 0.3, 0.45 and 0.65 s.
    s.Append(DOScale(t, 2.f, 0.2f).SetEase(Ease::Linear))
        .Join(DOAnchorPos(t, {50, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(DOScale(t, 1.f, 0.2f).SetEase(Ease::Linear));
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_NEAR(s.Duration(), 0.6f, 1e-5);
    Seconds(0.2f);
    EXPECT_NEAR(t.localScale.x, 2, 1e-4);
    EXPECT_NEAR(t.anchoredPosition.x, 50, 1e-4);
    Seconds(0.1f);
    EXPECT_TRUE(log.empty());
    Seconds(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    Seconds(0.2f);
    EXPECT_NEAR(t.localScale.x, 1, 1e-4) << "the second scale starts from where the first ended";
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));
}

TEST_F(Tweening, YoyoLoopsReturnAndEasesHitEnds) {
    GameObject* go = GameObject::Create("y");
    // Two loops make one trip out and one back, 0.1 s each, so x is 10 at 0.1 s and rests at 0
    // after 0.2 s.
    DOAnchorPos(go->transform(), {10, 0}, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Seconds(0.1f);
    EXPECT_NEAR(go->transform().anchoredPosition.x, 10, 1e-3);
    Seconds(0.15f);
    EXPECT_NEAR(go->transform().anchoredPosition.x, 0, 1e-3);
    // Walks the easings by number, so it covers those from 0 up to OutBounce; one placed after it
    // would not be checked.
    for (int e = 0; e <= int(Ease::OutBounce); ++e) {
        EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-4) << e;
        EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-4) << e;
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1) << "back overshoots";
}

TEST_F(Tweening, KillWithCompleteJumpsToEnd) {
    GameObject* go = GameObject::Create("k");
    int done = 0;
    Tween t = DOAnchorPos(go->transform(), {10, 0}, 1).OnComplete([&] { ++done; });
    // Called before any frame has run, so both the end value and the callback must come from Kill
    // itself.
    t.Kill(true);
    EXPECT_EQ(go->transform().anchoredPosition.x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Kill(go), 0);
}

TEST(Events, OrderScopedAndSelfRemoval) {
    Event<int> ev;
    std::vector<int> log;
    Connection first = ev.Subscribe([&](int v) { log.push_back(v); });
    {
        // Unsubscribes at the closing brace, so Invoke(2) logs 2 but no 20. Within Invoke(1) the
        // handlers run in subscription order: 1, then 10.
        ScopedConnection scoped = ev.Subscribe([&](int v) { log.push_back(v * 10); });
        ev.Invoke(1);
    }
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2}));
    // Declared before the subscription so the handler can capture it and disconnect itself in
    // mid-call. Invoke(3) still logs 3 and -1; Invoke(4) logs only 4.
    Connection self;
    self = ev.Subscribe([&](int) {
        self.Disconnect();
        log.push_back(-1);
    });
    ev.Invoke(3);
    ev.Invoke(4);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 2, 3, -1, 4}));
}

using Animation = EngineTest;

TEST_F(Animation, TriggerPlaysClipThenReturnsToDefault) {
    auto ctrl = std::make_shared<AnimatorController>();
    // The clip grows and shrinks in 2 x 0.1 = 0.2 s, so it is over at the 0.3 s check. "Default"
    // needs no entry in states to be the state returned to.
    ctrl->states["Merge"] = {
        [](GameObject& g) { return DOScale(g.transform(), 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo); }};
    ctrl->resetPose = [](GameObject& g) { g.transform().localScale = Vec3::One(); };
    GameObject* go = GameObject::Create("a");
    auto* anim = go->AddComponent<Animator>();
    anim->controller = ctrl;
    std::vector<std::string> finished;
    anim->onStateFinished.Subscribe([&](std::string s) { finished.push_back(s); });
    anim->SetTrigger("Merge");
    EXPECT_EQ(anim->CurrentState(), "Merge");
    Seconds(0.3f);
    EXPECT_EQ(anim->CurrentState(), "Default");
    EXPECT_EQ(finished, (std::vector<std::string>{"Merge"}));
    EXPECT_EQ(go->transform().localScale, Vec3::One());
}
}  // namespace
