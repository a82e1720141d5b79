// Tweens and sequences: values, easing, loops, time scale, and kills or destroys from their own
// callbacks.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {
using Tweening = EngineTest;

TEST_F(Tweening, ReachesEndValueAndCompletesOnce) {
    GameObject* go = GameObject::Create("t");
    int done = 0;
    // Halfway through, linear motion would give x = 50. After 0.75 s the tween is long finished,
    // and done must still be 1.
    DOAnchorPos(go->transform(), {100, 50}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
    Seconds(0.25f);
    EXPECT_GT(go->transform().anchoredPosition.x, 50);
    Seconds(0.5f);
    EXPECT_EQ(go->transform().anchoredPosition, (Vec2{100, 50}));
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, LinkedTargetDestroyedStopsWithoutCallbacks) {
    GameObject* go = GameObject::Create("t");
    int done = 0;
    Tween t = DOScale(go->transform(), 2.f, 0.5f).OnComplete([&] { ++done; });
    // A fifth of the way in, so the tween is surely running when its target goes.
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
    DOAnchorPos(b->transform(), {10, 0}, 0.2f).SetUpdate(true);
    Time::timeScale = 0;
    // Seconds keeps running frames at scale 0; only tweens on game time stand still.
    Seconds(0.5f);
    EXPECT_EQ(a->transform().anchoredPosition.x, 0);
    EXPECT_EQ(b->transform().anchoredPosition.x, 10);
}

TEST_F(Tweening, SequenceAppendJoinIntervalCallback) {
    GameObject* go = GameObject::Create("s");
    auto& t = go->transform();
    std::vector<std::string> log;
    Sequence s;
    // Join starts with the tween appended before it and adds no length, so the total is 0.2 + 0.2
    // + 0.2 = 0.6 s. The callback sits at 0.4 s, between the checks at 0.3 and 0.45.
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
    // At 0.25 s both passes are over, so the value has to stay at its start rather than begin a
    // third pass.
    DOAnchorPos(go->transform(), {10, 0}, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Seconds(0.1f);
    EXPECT_NEAR(go->transform().anchoredPosition.x, 10, 1e-3);
    Seconds(0.15f);
    EXPECT_NEAR(go->transform().anchoredPosition.x, 0, 1e-3);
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
    // No time has passed, so x = 10 comes from the kill alone. The later Tweens::Kill(go) finds
    // nothing left to stop and returns 0.
    t.Kill(true);
    EXPECT_EQ(go->transform().anchoredPosition.x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Kill(go), 0);
}

TEST_F(Tweening, KillFromOnUpdateOnTheLastFrameSkipsOnComplete) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::Virtual(0, 1, 0.05f, [&](float x) { v = x; });
    // The setter has already stored the frame's value when this runs, so v reaches 1 here before
    // completion is reported. A plain kill at that point must still suppress OnComplete. The
    // handle is captured by reference and has to outlive the tween.
    t.OnUpdate([&] {
        if (v >= 1) t.Kill();
    });
    t.OnComplete([&] { ++completes; });
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(Tweening, LoopedSequencesFireEachCallbackOncePerPass) {
    struct Case {
        const char* name;
        int outerLoops, innerLoops;
    };
    // Expected calls are outer times inner loops: 2, 3, 4 and 2. The longest case, nested, lasts 2
    // x (2 x 0.1 + 0.05) = 0.5 s, well within the 2 s run.
    for (Case k : {Case{"flat", 2, 1}, Case{"flat3", 3, 1}, Case{"nested", 2, 2}, Case{"nestedOnce", 1, 2}}) {
        Engine::ResetAll();
        int calls = 0;
        Sequence inner;
        // The callback sits at the very start of a pass, where one pass ends and the next begins,
        // so a boundary handled twice or skipped would change the count.
        inner.AppendCallback([&] { ++calls; }).AppendInterval(0.1f).SetLoops(k.innerLoops);
        Sequence outer;
        outer.Append(inner).AppendInterval(0.05f).SetLoops(k.outerLoops);
        Seconds(2);
        EXPECT_FALSE(outer.IsActive()) << k.name;
        EXPECT_EQ(calls, k.outerLoops * k.innerLoops) << k.name;
    }
}

TEST_F(Tweening, LinkedSequenceStopsAtOnceWhenACallbackDestroysItsTarget) {
    GameObject* go = GameObject::Create("card");
    int after = 0;
    Sequence s;
    // Both callbacks are due at time zero, so the second would run in the same update unless the
    // link is checked between them. The callbacks have no target of their own; SetLink ties the
    // whole sequence to the object. The counter also covers OnComplete, so 0 means neither ran.
    s.AppendCallback([go] { DestroyImmediate(go); })
        .AppendCallback([&] { ++after; })
        .Append(DOScale(go->transform(), 2, 0.1f))
        .SetLink(go);
    s.OnComplete([&] { ++after; });
    Seconds(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, KillWithCompleteFromOnUpdateCompletesOnce) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::Virtual(0, 1, 1, [&](float x) { v = x; });
    t.OnUpdate([&] {
        // Completes the tween from inside its own update, just past a tenth of its length. Only
        // 0.5 s of its 1 s is played, so v = 1 can come only from the kill, and the interrupted
        // update must neither overwrite it nor complete a second time.
        if (v > 0.1f) t.Kill(true);
    });
    t.OnComplete([&] { ++completes; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}
}  // namespace
