/*
 * Drives game objects through creation, activation, copying and destruction, then checks how their
 * rectangles land in the world and on screen. Probe components write each hook call to one shared
 * log, so a test that reads the log clears it first. Frames and Seconds move the engine on, and
 * the log is compared between those steps to show which hooks run at once and which wait for a
 * frame. The layout tests work on a canvas of 1080 x 1920 world units with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string> g_log;

class Probe : public Component {
    COMPONENT(Probe)
  public:
    std::string tag = "p";
    // Points at another object so that copying can be checked: a target inside the copied tree
    // must be remapped, one outside it must not.
    Ref<GameObject> other;
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

using Lifecycle = EngineTest;

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and comes just before the first Update, so two frames log one Start and two Updates.
TEST_F(Lifecycle, HooksRunInOrderAndFollowActivation) {
    g_log.clear();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
    g_log.clear();
    // The frame spent inactive logs no Update, and switching back on repeats OnEnable but not
    // Awake.
    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

// The child is never switched off itself; its inactive parent is enough to hold back Awake and
// OnEnable. Activating the parent then runs both at once, without a frame in between.
TEST_F(Lifecycle, InactiveParentDefersAwakeUntilActivated) {
    g_log.clear();
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndRefsReadNull) {
    g_log.clear();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    // Destroy only schedules the removal, so code later in the same frame can still use the
    // object. The Ref turns null once the frame has ended.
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
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and passes it.
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiateCopiesTreeAndRepointsInnerReferences) {
    g_log.clear();
    GameObject* tpl = GameObject::Create("tpl");
    // Switched off before the probes are added, so neither wakes and the log stays empty until the
    // copy is activated.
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
    copy->SetActive(true);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().sizeDelta, (Vec2{42, 24}));
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->tag, "t");
    EXPECT_EQ(cp->other.Get(), copy->Find("label")) << "inner reference points into the copy";
    EXPECT_EQ(copy->Find("label")->GetComponent<Probe>()->other.Get(), outside) << "outer reference kept";
    // The first entry already carries the tag "t", so field values are copied before the copy's
    // Awake runs.
    EXPECT_EQ(g_log.front(), "t:Awake");
    EXPECT_FALSE(tpl->GetComponent<Probe>()->awakeCalled());
}

TEST_F(Lifecycle, FindAndPaths) {
    GameObject* a = GameObject::Create("Root");
    GameObject* b = GameObject::Create("Menu", a);
    GameObject* c = GameObject::Create("PlayButton", b);
    EXPECT_EQ(c->Path(), "Root/Menu/PlayButton");
    EXPECT_EQ(a->Find("Menu/PlayButton"), c);
    // The suffix is matched by whole path segments, so "PlayButton" is found and "Button" is not.
    // Objects under an inactive parent are skipped, as the last check shows.
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("PlayButton"), c);
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("Button"), nullptr) << "whole names only";
    b->SetActive(false);
    EXPECT_EQ(Engine::Instance().FindByPathSuffix("PlayButton"), nullptr);
}

using Layout = EngineTest;

TEST_F(Layout, AnchorsPivotAndWorldCorners) {
    GameObject* root = GameObject::Create("root");
    root->transform().Stretch();
    GameObject* box = GameObject::Create("box", root);
    auto& t = box->transform();
    // The pivot sits at the anchor plus the offset: 1080 - 10 = 1070 and 1920 - 20 = 1900. That is
    // corner 2, the top right; corner 0, the bottom left, lies 100 and 50 lower.
    t.Anchor({1, 1}, {-10, -20}, {100, 50});  // top-right corner, pivot top-right
    auto c = t.WorldCorners();
    EXPECT_FLOAT_EQ(c[2].x, 1070);
    EXPECT_FLOAT_EQ(c[2].y, 1900);
    EXPECT_FLOAT_EQ(c[0].x, 970);
    EXPECT_FLOAT_EQ(c[0].y, 1850);

    GameObject* strip = GameObject::Create("strip", root);
    strip->transform().anchorMin = {0, 0};
    strip->transform().anchorMax = {1, 0};
    strip->transform().pivot = {0.5f, 0};
    // sizeDelta is added to the span between the anchors: 1080 - 100 = 980 wide, and 0 + 200 = 200
    // high because both anchors share the same y.
    strip->transform().sizeDelta = {-100, 200};
    EXPECT_EQ(strip->transform().Size(), (Vec2{980, 200}));
    EXPECT_EQ(strip->transform().WorldPosition(), (Vec2{540, 0}));
}

TEST_F(Layout, ScaleRotationAndScreenPointConversion) {
    GameObject* go = GameObject::Create("go");
    go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {200, 100});
    go->transform().localScale = {2, 2, 1};
    go->transform().localRotation = 90;
    // Scaling makes the box 400 x 200 about (540, 960). Its bottom left corner (-200, -100) turns
    // to (100, -200), which lands at (640, 760).
    auto c = go->transform().WorldCorners();
    // Rotated a quarter turn: the 400-wide side now runs vertically.
    EXPECT_NEAR(c[0].x, 640, 1e-3);
    EXPECT_NEAR(c[0].y, 760, 1e-3);
    // The window is 540 x 960: half scale. The centre pixel maps to the local origin.
    Vec2 local;
    ASSERT_TRUE(go->transform().ScreenPointToLocalPoint({270, 480}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Screen points count y upwards here. The 100 world units become 50 locally because the scale
    // of 2 is divided out.
    ASSERT_TRUE(go->transform().ScreenPointToLocalPoint({270, 480 + 50}, local));  // 100 world units up
    EXPECT_NEAR(local.x, 50, 1e-3) << "up on screen is +x locally after a quarter turn";
}

TEST_F(Layout, LetterboxKeepsCanvasAspect) {
    Engine& e = Engine::Instance();
    // The height sets the scale, 960 / 1920 = 0.5, so the canvas is 540 pixels wide and each bar
    // takes 230. WorldToPixel flips y: the top of the world, 1920, becomes pixel row 0.
    e.SetScreenSize(1000, 960);  // wider than tall: bars left and right
    Vec2 p = e.WorldToPixel().Apply({0, 1920});
    EXPECT_NEAR(p.x, (1000 - 540) / 2.f, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    Vec2 w = e.PixelToWorld({500, 480});
    EXPECT_NEAR(w.x, 540, 1e-3);
    EXPECT_NEAR(w.y, 960, 1e-3);
}
}  // namespace
