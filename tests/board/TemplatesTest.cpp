/*
 * Checks that a registered builder runs once, that its result stays asleep as a template, and that
 * each instantiation makes a live copy of it. The fixture registers a small two-object tree for
 * each test and removes it afterwards; the build count and the wake-up count then tell building
 * apart from copying.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "support/EngineFixture.h"

namespace {
// Counts wake-ups, so a test sees which objects came alive.
class Waker : public Component {
    COMPONENT(Waker)
  public:
    static inline int awakes = 0;
    // Set by the builder to the template's own child, so a copy shows whether such references are
    // redirected.
    Ref<GameObject> child;
    void Awake() override { ++awakes; }
};

class TemplatesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and would otherwise carry over from the previous test.
        Waker::awakes = 0;
        Templates::Register("Test/Thing", [this](GameObject* holder) {
            ++builds;
            GameObject* root = GameObject::Create("Thing", holder);
            GameObject* child = GameObject::Create("Child", root);
            root->AddComponent<Waker>()->child = child;
            return root;
        });
    }
    void TearDown() override {
        // The builder captures this fixture, so it must be unregistered before the fixture is
        // destroyed.
        Templates::Register("Test/Thing", nullptr);
        EngineTest::TearDown();
    }
    int builds = 0;
};
}  // namespace

TEST_F(TemplatesTest, InstancesAreLiveCopiesOfOneSleepingTemplate) {
    EXPECT_TRUE(Templates::Has("Test/Thing"));
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = Templates::Instantiate("Test/Thing", parent);
    GameObject* b = Templates::Instantiate("Test/Thing", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Waker::awakes, 2);  // the template itself never wakes
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(a->activeInHierarchy());
    // Only b was made without a parent, so it is the one found among the roots; a sits below
    // Parent.
    EXPECT_EQ(Engine::Instance().FindRoot("Thing"), b);
    // References inside a copy point into that copy.
    EXPECT_EQ(a->GetComponent<Waker>()->child.Get(), a->Find("Child"));
    EXPECT_NE(a->Find("Child"), b->Find("Child"));
    // A designer edit of the template shows in later copies.
    Templates::Get("Test/Thing")->name = "Edited";
    EXPECT_EQ(Templates::Instantiate("Test/Thing", parent)->name, "Edited");
}

TEST_F(TemplatesTest, UnknownPathsAndReRegistration) {
    Log::SetQuiet(true);
    Log::Capture log;
    EXPECT_EQ(Templates::Instantiate("Test/Missing", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template registered at 'Test/Missing'"));
    EXPECT_EQ(Templates::Get("Test/Missing"), nullptr);

    Templates::Instantiate("Test/Thing", nullptr);
    // A new registration must also discard the template already built, or the next copy would
    // still be named Thing.
    Templates::Register("Test/Thing", [](GameObject* holder) { return GameObject::Create("Other", holder); });
    EXPECT_EQ(Templates::Instantiate("Test/Thing", nullptr)->name, "Other");
    // Here a builder exists but returns null, which is reported with a different message from an
    // unknown path.
    Templates::Register("Test/Thing", [](GameObject*) { return nullptr; });
    EXPECT_EQ(Templates::Instantiate("Test/Thing", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'Test/Thing' built nothing"));
    Log::SetQuiet(false);
}
