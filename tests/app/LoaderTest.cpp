/*
 * Drives the start of the app frame by frame and checks each stage: one live instance per
 * singleton class, a full-screen fade that blocks taps, and the splash scene that leads into the
 * main one. The first tests build a few objects by hand, while the later ones register the real
 * content and load "Welcome", in that order, before asking for the loader or the manager. State
 * sits in engine-wide singletons, so a test steps frames first and then reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SingletonBehaviour.h"
#include "engine/Templates.h"
#include "shell/GameManager.h"
#include "shell/GameRegistry.h"
#include "shell/LoadScene.h"
#include "shell/ScreenBlocker.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {
// One and Two are empty on purpose: each instantiates the base template with its own type, so the
// two must not share an instance.
class One : public SingletonBehaviour<One> {
    COMPONENT(One)
};
class Two : public SingletonBehaviour<Two> {
    COMPONENT(Two)
};

using Singletons = EngineTest;

TEST_F(Singletons, SecondOfAClassDestroysItselfOtherClassesIndependent) {
    auto* first = GameObject::Create("a")->AddComponent<One>();
    // Held through a Ref, which can still be tested once its object is destroyed; a raw pointer
    // could not.
    Ref<GameObject> second(GameObject::Create("b"));
    second->AddComponent<One>();
    auto* two = GameObject::Create("c")->AddComponent<Two>();
    Frames(1);
    EXPECT_EQ(One::Instance(), first);
    EXPECT_FALSE(second) << "the duplicate's object is gone";
    EXPECT_EQ(Two::Instance(), two);
}

using Fader = EngineTest;

// The cover starts inactive and transparent, so a test sees any blocking or alpha come from the
// fade itself. Callers step a frame before they use the blocker.
GameObject* MakeFader() {
    GameObject* root = GameObject::Create("Fader");
    root->transform().Stretch();
    root->AddComponent<ScreenBlocker>();
    GameObject* cover = GameObject::Create("Cover", root);
    cover->transform().Stretch();
    cover->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    cover->SetActive(false);
    return root;
}

TEST_F(Fader, FadeInShorterThanAFrameCallsBackAtOnceWithoutAlpha) {
    GameObject* root = MakeFader();
    Frames(1);
    auto* b = ScreenBlocker::Instance();
    ASSERT_NE(b, nullptr);
    int called = 0;
    // No frame runs between this call and the checks, so the callback has to come from inside
    // FadeIn.
    b->FadeIn(0.001f, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(b->imageBlocker->color.a, 0) << "the last step leaves the alpha alone";
    EXPECT_TRUE(ScreenBlocker::IsBlocked());
    (void)root;
}

TEST_F(Fader, CoverSwallowsClicksUntilFadedOut) {
    int clicks = 0;
    GameObject* button = GameObject::Create("Button");
    button->transform().Stretch();
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    MakeFader();
    Frames(1);
    auto* b = ScreenBlocker::Instance();
    b->FadeIn(0.2f);
    Seconds(0.3f);
    EXPECT_NEAR(b->imageBlocker->color.a, 1, 0.1f);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    bool out = false;
    b->FadeOut(0.2f, [&] { out = true; });
    Seconds(0.3f);
    EXPECT_TRUE(out);
    EXPECT_FALSE(ScreenBlocker::IsBlocked());
    EXPECT_FALSE(b->imageBlocker->gameObject()->activeSelf());
    // The same point as the blocked tap: the click arriving now shows that the cover stopped the
    // first one, not a miss.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

using Loader = EngineTest;

TEST_F(Loader, BarFillsSmoothlyAndMainSceneWaitsForDelayAndFade) {
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    auto* load = LoadScene::Instance();
    ASSERT_NE(load, nullptr);
    load->delayAfterScenceLoaded = 1;
    Image* bar = load->_progressBar.Get();
    float prev = 0, maxStep = 0;
    double mainAt = -1;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // bar is a raw pointer, so the loader's own reference is tested before each read; the
        // splash canvas is gone by the end of the run.
        if (bar && load->_progressBar) {
            maxStep = std::max(maxStep, bar->fillAmount - prev);
            prev = bar->fillAmount;
        }
        // Keeps only the first frame on which Main is active; -1 means it never was, which the
        // later assertion catches.
        if (mainAt < 0 && Engine::Instance().ActiveScene() == "Main") mainAt = Time::time;
    }
    EXPECT_LE(maxStep, 1.f / 60 + 1e-4) << "at most one bar per second";
    ASSERT_GT(mainAt, 0);
    // 1 s is the delay set above and 0.2 s the fade, so Main may not be active before 1.2 s.
    EXPECT_GE(mainAt, 1.0 + 0.2) << "the wait after loading and the fade come first";
    EXPECT_EQ(Engine::Instance().FindRoot("WelcomeCanvas"), nullptr);
    EXPECT_NE(ScreenBlocker::Instance(), nullptr) << "the fader lives on";
}

// A tap on a game's card finds its board's template built, so its frames only copy it.
TEST_F(Loader, SplashBuildsEveryBoardTemplateBeforeTheMenuShows) {
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    const auto manager = [] { return GameManager::Instance(); };
    // Stops at the first frame that has a manager, so templates finished any later would fail the
    // test.
    for (int i = 0; i < 240 && !manager(); ++i) Frames(1);
    ASSERT_NE(manager(), nullptr);
    // Without rows the loop below would pass with nothing checked.
    ASSERT_FALSE(GameRegistry::Rows().empty());
    for (const GameRow& row : GameRegistry::Rows()) {
        const std::string path = manager()->TemplateFor(row.name);
        ASSERT_TRUE(Templates::Has(path)) << row.id;
        EXPECT_TRUE(Templates::IsBuilt(path)) << row.id;
    }
}

// What the splash builds over its frames is the scene a plain load builds, woken the same way.
TEST_F(Loader, MainSceneBuiltOverTheSplashMatchesOneBuiltAtOnce) {
    // One line per object, such as "A/B off 3" for an inactive one with three components. The
    // lists are compared in order, so a changed visiting order fails too.
    auto picture = [] {
        std::vector<std::string> out;
        Engine::Instance().ForEachObject(
            [&](GameObject* g) {
                // The splash's own loader is left as its routine left it.
                if (g->Path().rfind("Loader", 0) == 0) return;
                out.push_back(g->Path() + (g->activeInHierarchy() ? " on" : " off") + " " +
                              std::to_string(g->components().size()));
            },
            false);
        return out;
    };
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    for (int i = 0; i < 240 && Engine::Instance().ActiveScene() != "Main"; ++i) Frames(1);
    ASSERT_EQ(Engine::Instance().ActiveScene(), "Main");
    Frames(1);
    const std::vector<std::string> stepped = picture();

    // The same start again, from a fresh data folder of its own.
    Engine::ResetAll();
    TempDir fresh;
    std::string error;
    ASSERT_TRUE(DataFolder::Init(fresh.path.string(), &error)) << error;
    // Preferences and progress are reloaded from the empty folder, so nothing stored by the first
    // start can alter the second picture.
    Prefs::Load(fresh.path.string());
    PlayerProgress::ResetCurrent();
    RegisterContent();
    Engine::Instance().LoadScene("Welcome");
    // Follows at once, with no frame in between, so the splash gets no chance to build the scene
    // in steps.
    Engine::Instance().LoadScene("Main");
    // Matches the single frame given to the stepped scene before its picture was taken.
    Frames(1);
    EXPECT_EQ(picture(), stepped);
}
}  // namespace
