// Scenes built a step a frame ahead of their activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// One record shared by build steps and component hooks, so a single comparison checks their order
// relative to each other.
std::vector<std::string> g_log;

// Logs its hooks under the object's name, which shows when an object woke and whether it was ever
// awake to be destroyed.
class Waker : public Component {
    COMPONENT(Waker)
  public:
    void Awake() override { g_log.push_back(gameObject()->name + ":Awake"); }
    void OnDestroy() override { g_log.push_back(gameObject()->name + ":OnDestroy"); }
};

// Three roots made asleep over two steps, woken by the last.
Engine::SceneSteps ThreeRoots() {
    // The steps run in later frames, after this function has returned, so the closures share
    // ownership of the list. The last one wakes what the earlier ones added.
    auto made = std::make_shared<std::vector<GameObject*>>();
    auto make = [made](const char* name) {
        return [made, name] {
            g_log.push_back(std::string("make ") + name);
            GameObject* g = GameObject::Create(name);
            // Done before Waker is added, so that no Awake is logged until the waking step.
            g->SetActive(false);
            g->AddComponent<Waker>();
            made->push_back(g);
        };
    };
    // make only returns a step. The one for "a" is handed over to be run later, while the extra
    // parentheses below run "b" and "c" at once within one step.
    return {make("a"),
            [made, make] {
                make("b")();
                make("c")();
            },
            [made] {
                g_log.push_back("wake");
                for (GameObject* g : *made) g->SetActive(true);
            }};
}

std::vector<std::string> RootNames() {
    std::vector<std::string> out;
    for (auto& r : Engine::Instance().roots()) out.push_back(r->name);
    return out;
}

class SteppedScene : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        Engine& e = Engine::Instance();
        e.RegisterScene("Old", [] { GameObject::Create("old")->AddComponent<Waker>(); });
        e.RegisterSteppedScene("New", ThreeRoots);
        e.LoadScene("Old");
        // Drops the "old:Awake" logged by loading the scene, so each test starts with an empty
        // log.
        g_log.clear();
    }
};

TEST_F(SteppedScene, AsyncLoadBuildsAStepAFrameHiddenAndAsleepThenWakesOnActivation) {
    Engine& e = Engine::Instance();
    auto op = e.LoadSceneAsync("New");
    // Holds the load at the point where only the waking is left, so the waiting can be observed.
    op->allowSceneActivation = false;
    Frames(1);
    EXPECT_TRUE(g_log.empty()) << "the frame that starts the load builds nothing";
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make a"}));
    EXPECT_LT(op->progress, 0.9f);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make a", "make b", "make c"}));
    // Progress stops at 0.9 once the building steps are done; the rest belongs to activation.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Frames(5);
    EXPECT_EQ(g_log.size(), 3u) << "the waking waits for activation";
    EXPECT_EQ(e.ActiveScene(), "Old");
    EXPECT_EQ(e.FindRoot("a"), nullptr) << "nothing prepared is a root of the showing scene";
    EXPECT_EQ(RootNames().front(), "old");

    g_log.clear();
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.ActiveScene(), "New");
    // The old scene is destroyed before the waking step runs, so objects of the two scenes are
    // never awake together.
    EXPECT_EQ(g_log, (std::vector<std::string>{"old:OnDestroy", "wake", "a:Awake", "b:Awake", "c:Awake"}));
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"a", "b", "c"}));
}

// Spare work fills the frames the prepared scene waits in, after its own steps; what is left runs
// before the waking, and the load is not a frame longer for it.
TEST_F(SteppedScene, SpareWorkRunsAStepAFrameWhileTheSceneWaitsAndTheRestBeforeTheWaking) {
    Engine& e = Engine::Instance();
    // Registering "New" again puts this version, with spare steps, in place of the fixture's.
    e.RegisterSteppedScene("New", ThreeRoots, [] {
        Engine::SceneSteps spare;
        for (const char* name : {"spare 1", "spare 2", "spare 3"})
            spare.push_back([name] { g_log.push_back(name); });
        return spare;
    });
    auto op = e.LoadSceneAsync("New");
    op->allowSceneActivation = false;
    // One frame starts the load, one makes "a" and one makes "b" and "c"; the first spare step has
    // to wait for the fourth.
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"make a", "make b", "make c"}));
    EXPECT_FLOAT_EQ(op->progress, 0.9f) << "ready as soon as without spare work";
    Frames(1);
    EXPECT_EQ(g_log.back(), "spare 1");
    EXPECT_EQ(g_log.size(), 4u);
    g_log.clear();
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    // Activation does not drop spare work: steps 2 and 3 both run in this one frame, before the
    // old scene goes.
    EXPECT_EQ(g_log, (std::vector<std::string>{"spare 2", "spare 3", "old:OnDestroy", "wake", "a:Awake",
                                               "b:Awake", "c:Awake"}));
    g_log.clear();
    Frames(3);
    EXPECT_TRUE(g_log.empty()) << "each spare step runs once";
}

TEST_F(SteppedScene, PlainLoadFinishesThePreparationAndAnotherSceneDropsIt) {
    Engine& e = Engine::Instance();
    for (const char* next : {"New", "Old"}) {
        SCOPED_TRACE(next);
        e.LoadScene("Old");
        g_log.clear();
        auto op = e.LoadSceneAsync("New");
        op->allowSceneActivation = false;
        // Enough to start the load and run the first step only, so the plain load below meets a
        // half-built scene.
        Frames(2);
        ASSERT_EQ(g_log, (std::vector<std::string>{"make a"}));
        e.LoadScene(next);
        if (std::string(next) == "New") {
            EXPECT_EQ(RootNames(), (std::vector<std::string>{"a", "b", "c"}));
            // LoadScene carries on from "make a" and does not build it twice; the remaining steps
            // all run within the call, with no frame in between.
            EXPECT_EQ(g_log, (std::vector<std::string>{"make a", "make b", "make c", "old:OnDestroy", "wake",
                                                       "a:Awake", "b:Awake", "c:Awake"}));
        } else {
            // What was prepared goes without a hook: it never woke.
            EXPECT_EQ(RootNames(), (std::vector<std::string>{"old"}));
            // There is no "a:OnDestroy" here. Loading "Old" over itself still destroys the showing
            // object and builds a new one.
            EXPECT_EQ(g_log, (std::vector<std::string>{"make a", "old:OnDestroy", "old:Awake"}));
        }
        Engine::ResetAll();
        // The next pass starts from a reset engine, so both scenes are registered again before it
        // loads "Old".
        e.RegisterScene("Old", [] { GameObject::Create("old")->AddComponent<Waker>(); });
        e.RegisterSteppedScene("New", ThreeRoots);
    }
}
}  // namespace
