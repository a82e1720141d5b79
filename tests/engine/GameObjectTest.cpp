// Objects and components: lifecycle hooks, activation, destruction (also from inside hooks),
// instantiation and lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the probes of a test and kept between tests, so a test that reads it clears it first.
std::vector<std::string> g_log;

// Logs its tag with the name of each hook that runs. The tag tells probes apart, and the reference
// gives Instantiate something to copy or repoint.
class Probe : public Component {
    COMPONENT(Probe)
  public:
    std::string tag = "p";
    Ref<GameObject> other;
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

using Lifecycle = EngineTest;

TEST_F(Lifecycle, HooksRunInOrderAndFollowActivation) {
    g_log.clear();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Both hooks run inside AddComponent on an active object. Start waits for the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frames(2);
    // Start runs once, ahead of the first Update and in the same frame, so two frames give one
    // Start and two Updates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
    g_log.clear();
    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    // The frame spent inactive adds no Update, and coming back enables the component without a
    // second Awake.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(Lifecycle, InactiveParentDefersAwakeUntilActivated) {
    g_log.clear();
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active by its own flag, but the inactive parent keeps its hooks from running.
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    // Activating the parent reaches the child inside the call, with no frame needed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndRefsReadNull) {
    g_log.clear();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Turns null when the object dies, where the raw pointer go would dangle.
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log.back(), "p:OnDestroy");
    EXPECT_EQ(Engine::Instance().FindRoot("a"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 seconds are short of the delay, and 0.4 + 0.2 = 0.6 are past it.
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiateCopiesTreeAndRepointsInnerReferences) {
    g_log.clear();
    GameObject* tpl = GameObject::Create("tpl");
    // Made inactive before the probes are added, so the template's own hooks stay silent.
    tpl->SetActive(false);
    GameObject* label = GameObject::Create("label", tpl);
    GameObject* outside = GameObject::Create("outside");
    auto* p = tpl->AddComponent<Probe>();
    p->tag = "t";
    p->other = label;
    auto* p2 = label->AddComponent<Probe>();
    p2->other = outside;
    tpl->transform().sizeDelta = {42, 24};
    EXPECT_TRUE(g_log.empty());

    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(*tpl, parent);
    // The copy starts out inactive like its template, so its hooks run only now.
    copy->SetActive(true);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().sizeDelta, (Vec2{42, 24}));
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->tag, "t");
    EXPECT_EQ(cp->other.Get(), copy->Find("label")) << "inner reference points into the copy";
    EXPECT_EQ(copy->Find("label")->GetComponent<Probe>()->other.Get(), outside) << "outer reference kept";
    // The probe on the copy's root wakes before the one on its child, which kept the default tag.
    EXPECT_EQ(g_log.front(), "t:Awake");
    EXPECT_FALSE(tpl->GetComponent<Probe>()->awakeCalled());
}

TEST_F(Lifecycle, FindAndPaths) {
    GameObject* a = GameObject::Create("Root");
    GameObject* b = GameObject::Create("Menu", a);
    GameObject* c = GameObject::Create("PlayButton", b);
    EXPECT_EQ(c->Path(), "Root/Menu/PlayButton");
    EXPECT_EQ(a->Find("Menu/PlayButton"), c);
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("PlayButton"), c);
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("Button"), nullptr) << "whole names only";
    b->SetActive(false);
    // An object below an inactive parent is not found by path suffix, although the path still
    // matches.
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("PlayButton"), nullptr);
}

// Counts OnDestroy calls from both TakesAlong and Counter, so a hook that runs twice or not at all
// changes the sum.
int g_destroys = 0;

// Destroys `victim` from its own OnDestroy, as an overlay part that takes its owner along.
class TakesAlong : public Component {
    COMPONENT(TakesAlong)
  public:
    Ref<GameObject> victim;
    Ref<Component> victimComponent;
    void OnDestroy() override {
        ++g_destroys;
        // Either reference may be unset, or its target already destroyed; both read as null and
        // are skipped.
        if (victim) DestroyImmediate(victim.Get());
        if (victimComponent) DestroyImmediate(victimComponent.Get());
    }
};

class Counter : public Component {
    COMPONENT(Counter)
  public:
    void OnDestroy() override { ++g_destroys; }
};

// A pooled piece: going inactive sends it back to the pool root.
class ReturnsToPool : public Component {
    COMPONENT(ReturnsToPool)
  public:
    Ref<GameObject> pool;
    void OnDisable() override {
        // Moves the object out of its parent's child list while the parent may still be walking
        // that list.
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

TEST_F(Lifecycle, OnDestroyThatDestroysItsOwnerOrItselfRunsOnce) {
    g_destroys = 0;
    GameObject* owner = GameObject::Create("owner");
    GameObject* part = GameObject::Create("part", owner);
    // Destroying the owner destroys the part, whose hook asks to destroy the owner again. That
    // inner call must not start a second round of hooks.
    part->AddComponent<TakesAlong>()->victim = owner;
    DestroyImmediate(owner);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_TRUE(Engine::Instance().roots().empty());

    g_destroys = 0;
    GameObject* self = GameObject::Create("self");
    auto* c = self->AddComponent<TakesAlong>();
    // The component names itself as victim, so its hook calls DestroyImmediate on an object
    // already being destroyed.
    c->victimComponent = c;
    DestroyImmediate(c);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_TRUE(self->components().empty());
}

TEST_F(Lifecycle, SiblingDestroyedFromOnDestroySkipsNoOneElse) {
    g_destroys = 0;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    a->AddComponent<Counter>();
    b->AddComponent<TakesAlong>()->victim = a;  // removes a child before the one being visited
    c->AddComponent<Counter>();
    // The same situation among components: root's second component destroys its first while root
    // is being torn down.
    auto* other = root->AddComponent<Counter>();
    root->AddComponent<TakesAlong>()->victimComponent = other;
    DestroyImmediate(root);
    // One call each from the components on a, b and c and from the two on root: 3 + 2 = 5.
    EXPECT_EQ(g_destroys, 5);
}

TEST_F(Lifecycle, ChildLeavingDuringDeactivationSkipsNoSibling) {
    GameObject* pool = GameObject::Create("pool");
    // Being inactive, the pool does not enable a piece that is moved into it.
    pool->SetActive(false);
    GameObject* board = GameObject::Create("board");
    GameObject* piece = GameObject::Create("piece", board);
    piece->AddComponent<ReturnsToPool>()->pool = pool;
    // Comes right after the piece among the board's children. If the piece left and the walk
    // simply went on to the next index, the label would be passed over.
    GameObject* label = GameObject::Create("label", board);
    auto* counter = label->AddComponent<EnableCounter>();
    board->SetActive(false);
    EXPECT_EQ(piece->parent(), pool);
    EXPECT_EQ(counter->disables, 1);
    board->SetActive(true);
    // Enabled once when it was added to the active board and once more when the board came back.
    EXPECT_EQ(counter->enables, 2);
}
}  // namespace
