// Lifetime faults: hooks and callbacks that destroy, kill or finish the thing that is calling them.
#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {
// Shared by both classes that count, so a test sets it to zero before it builds its objects.
int g_destroys = 0;

// Destroys `victim` from its own OnDestroy, as an overlay part that takes its owner along.
class TakesAlong : public Component {
    COMPONENT(TakesAlong)
  public:
    Ref<GameObject> victim;
    Ref<Component> victimComponent;
    void OnDestroy() override {
        // Counts before destroying anything, so a second entry caused by the calls below would
        // show.
        ++g_destroys;
        if (victim) DestroyImmediate(victim.Get());
        if (victimComponent) DestroyImmediate(victimComponent.Get());
    }
};

class Counter : public Component {
    COMPONENT(Counter)
  public:
    void OnDestroy() override { ++g_destroys; }
};

// A tile that removes itself when the finger lifts.
class VanishOnRelease : public Component, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(VanishOnRelease)
  public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

class ClickCounter : public Component, public IPointerClickHandler {
    COMPONENT(ClickCounter)
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};
}  // namespace

using Review = EngineTest;

TEST_F(Review, OnDestroyThatDestroysItsOwnerOrItselfRunsOnce) {
    g_destroys = 0;
    GameObject* owner = GameObject::Create("owner");
    GameObject* part = GameObject::Create("part", owner);
    part->AddComponent<TakesAlong>()->victim = owner;
    // Destroying the owner reaches the part, whose OnDestroy asks to destroy the same owner while
    // that is still under way. The inner call must not run the hook again.
    DestroyImmediate(owner);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_TRUE(Engine::Instance().roots().empty());

    g_destroys = 0;
    GameObject* self = GameObject::Create("self");
    auto* c = self->AddComponent<TakesAlong>();
    // The component names itself as victim, so its OnDestroy calls DestroyImmediate on the object
    // already being destroyed.
    c->victimComponent = c;
    DestroyImmediate(c);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_TRUE(self->components().empty());
}

TEST_F(Review, SiblingDestroyedFromOnDestroySkipsNoOneElse) {
    g_destroys = 0;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    a->AddComponent<Counter>();
    b->AddComponent<TakesAlong>()->victim = a;  // removes a child before the one being visited
    c->AddComponent<Counter>();
    auto* other = root->AddComponent<Counter>();
    // The same case within one component list: the later component removes the one added before
    // it.
    root->AddComponent<TakesAlong>()->victimComponent = other;
    DestroyImmediate(root);
    // Three Counters, on a, c and root, and two TakesAlong, on b and root, each heard once.
    EXPECT_EQ(g_destroys, 5);
}

TEST_F(Review, ReleaseThatDestroysThePressedObjectIsSafe) {
    GameObject* panel = GameObject::Create("panel");
    panel->transform().Stretch();
    // Sits on the parent, so a click still delivered there after the tile has gone would be
    // counted.
    auto* clicks = panel->AddComponent<ClickCounter>();
    GameObject* tile = GameObject::Create("tile", panel);
    tile->transform().Stretch();
    tile->AddComponent<Image>();
    tile->AddComponent<VanishOnRelease>();
    Tap({270, 480});
    EXPECT_EQ(panel->childCount(), 0);
    EXPECT_EQ(clicks->clicks, 0);
}

TEST_F(Review, KillFromOnUpdateOnTheLastFrameSkipsOnComplete) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::Virtual(0, 1, 0.05f, [&](float x) { v = x; });
    // The setter runs before this hook, so v is 1 only on the last step, and the kill falls
    // between the final value and the completion.
    t.OnUpdate([&] {
        if (v >= 1) t.Kill();
    });
    t.OnComplete([&] { ++completes; });
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(Review, LoopedSequencesFireEachCallbackOncePerPass) {
    struct Case {
        const char* name;
        int outerLoops, innerLoops;
    };
    // A nested callback fires once for each inner pass of each outer pass: 2 times 2 gives 4 for
    // "nested".
    for (Case k : {Case{"flat", 2, 1}, Case{"flat3", 3, 1}, Case{"nested", 2, 2}, Case{"nestedOnce", 1, 2}}) {
        Engine::ResetAll();
        int calls = 0;
        Sequence inner;
        // The callback lies at time zero of the pass, right on the loop boundary, where a pass
        // could easily fire it twice or miss it. The longest case lasts 2 x (2 x 0.1 + 0.05) = 0.5
        // seconds, well inside the 2 seconds run below.
        inner.AppendCallback([&] { ++calls; }).AppendInterval(0.1f).SetLoops(k.innerLoops);
        Sequence outer;
        outer.Append(inner).AppendInterval(0.05f).SetLoops(k.outerLoops);
        Seconds(2);
        EXPECT_FALSE(outer.IsActive()) << k.name;
        EXPECT_EQ(calls, k.outerLoops * k.innerLoops) << k.name;
    }
}

namespace {
// A pooled piece: going inactive sends it back to the pool root.
class ReturnsToPool : public Component {
    COMPONENT(ReturnsToPool)
  public:
    Ref<GameObject> pool;
    // Changes the parent's child list while SetActive is still walking it.
    void OnDisable() override {
        if (pool) gameObject()->SetParent(pool.Get());
    }
};

class EnableCounter : public Component {
    COMPONENT(EnableCounter)
  public:
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
}  // namespace

TEST_F(Review, ChildLeavingDuringDeactivationSkipsNoSibling) {
    GameObject* pool = GameObject::Create("pool");
    // The pool is inactive, so the piece stays inactive when the board comes back.
    pool->SetActive(false);
    GameObject* board = GameObject::Create("board");
    GameObject* piece = GameObject::Create("piece", board);
    piece->AddComponent<ReturnsToPool>()->pool = pool;
    // Created after the piece, so it moves into the piece's place when that leaves; a plain index
    // walk would step over it.
    GameObject* label = GameObject::Create("label", board);
    auto* counter = label->AddComponent<EnableCounter>();
    board->SetActive(false);
    EXPECT_EQ(piece->parent(), pool);
    EXPECT_EQ(counter->disables, 1);
    board->SetActive(true);
    // Once when the component was added and once now.
    EXPECT_EQ(counter->enables, 2);
}

TEST_F(Review, TextRefitsWhenLineSpacingOrMinimumSizeChanges) {
    GameObject* go = GameObject::Create("label");
    go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* t = go->AddComponent<Text>();
    t->text = "one two three four five six";
    t->fontSize = 40;
    t->minFontSize = 10;
    float tight = t->EffectiveFontSize();
    // Only the field changes, with no call to lay out again, so a size remembered from before must
    // be noticed as stale.
    t->lineSpacing = 3;
    float loose = t->EffectiveFontSize();
    EXPECT_LT(loose, tight);
    t->minFontSize = 30;
    EXPECT_GE(t->EffectiveFontSize(), 30);
}

TEST_F(Review, LinkedSequenceStopsAtOnceWhenACallbackDestroysItsTarget) {
    GameObject* go = GameObject::Create("card");
    int after = 0;
    Sequence s;
    // Both callbacks are due at time zero, so the link has to be checked between steps and not
    // just once a frame. Otherwise the second would still fire and DOScale would work on a
    // destroyed transform.
    s.AppendCallback([go] { DestroyImmediate(go); })
        .AppendCallback([&] { ++after; })
        .Append(DOScale(go->transform(), 2, 0.1f))
        .SetLink(go);
    s.OnComplete([&] { ++after; });
    Seconds(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Review, KillWithCompleteFromOnUpdateCompletesOnce) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::Virtual(0, 1, 1, [&](float x) { v = x; });
    t.OnUpdate([&] {
        // Kill(true) jumps to the end value, which is why v is 1 after only half of the one-second
        // tween. The kill comes from inside the tween's own update, which must not complete it a
        // second time.
        if (v > 0.1f) t.Kill(true);
    });
    t.OnComplete([&] { ++completes; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}
