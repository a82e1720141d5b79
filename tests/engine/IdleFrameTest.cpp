/*
 * Checks when the engine reports a frame as changed and how long its loop may sleep before the
 * next one. A small scene is ticked until it settles, then a single thing is altered, and
 * FrameChanged and SecondsUntilNextFrame are read. Zero means run again at once, a finite time
 * means a timer is due then, and infinity means only input can wake the loop. Timers follow either
 * game time, which timeScale slows or stops, or real time, which it does not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {
// Turns by 90 degrees per second of game time and leaves WantsFrames at its default, so the engine
// has to assume that it needs frames.
class Spinner : public Component {
    COMPONENT(Spinner)
  public:
    void Update() override { transform().localRotation += 90 * Time::deltaTime; }
};

// Per-frame code that only follows state, and says so.
class Follower : public Component {
    COMPONENT(Follower)
  public:
    int updates = 0;
    void Update() override { ++updates; }
    bool WantsFrames() const override { return false; }
};

class Waiter : public Component {
    COMPONENT(Waiter)
  public:
    int fired = 0;
    // The count rises only after the wait is over, so it shows whether the routine was resumed.
    // The flag selects the clock that the wait follows.
    Routine Wait(float seconds, bool realTime) {
        if (realTime)
            co_await WaitForSecondsRealtime{seconds};
        else
            co_await WaitForSeconds{seconds};
        ++fired;
    }
};

// A box and a label below a stretched root, with pointers kept so that the tests can change them.
class IdleFrameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("root");
        root->transform().Stretch();
        GameObject* go = GameObject::Create("box", root);
        go->transform().Anchor({0.5f, 0.5f}, {0, 0}, {200, 200});
        image = go->AddComponent<Image>();
        label = GameObject::Create("label", root)->AddComponent<Text>();
        label->text = "1";
    }
    // Runs frames until the picture stops changing; false when it never does.
    bool Settle() {
        // At most 120 frames of 1/60 second, so settling may use up to 2 seconds of the clock that
        // timers run on.
        for (int i = 0; i < 120; ++i) {
            Engine::Instance().Tick(1.f / 60);
            Engine::Instance().FrameChanged();
            if (Engine::Instance().SecondsUntilNextFrame() > 0) return true;
        }
        return false;
    }
    Image* image = nullptr;
    Text* label = nullptr;
};
}  // namespace

TEST_F(IdleFrameTest, AFrameThatChangesNothingIsNotDrawnAndTheLoopMaySleep) {
    Engine& e = Engine::Instance();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame())) << "only input can change anything now";
    // A running total, so the clean frames below must leave it where it is.
    const long long drawn = e.FramesChanged();
    for (int i = 0; i < 30; ++i) {
        e.Tick(1.f / 60);
        EXPECT_FALSE(e.FrameChanged());
    }
    EXPECT_EQ(e.FramesChanged(), drawn) << "clean frames draw nothing";

    // Every kind of change shows: a colour, a text, a move, and a tween while it runs.
    image->color = Color::Hex(0x336699);
    e.Tick(1.f / 60);
    EXPECT_TRUE(e.FrameChanged());
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0) << "one more frame after a change";
    label->text = "2";
    e.Tick(1.f / 60);
    EXPECT_TRUE(e.FrameChanged());
    ASSERT_TRUE(Settle());
    image->transform().anchoredPosition = {10, 0};
    e.Tick(1.f / 60);
    EXPECT_TRUE(e.FrameChanged());
    // Settling in between makes sure that the change reported next comes from the next step alone.
    ASSERT_TRUE(Settle());
    DOScale(image->transform(), 2.f, 0.5f);
    // 20 frames take about 0.33 seconds, well inside the half second of the tween, so it is moving
    // in each of them.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
        e.Tick(1.f / 60);
        EXPECT_TRUE(e.FrameChanged());
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame()));

    // Input wakes the loop.
    PlatformEvent move;
    move.type = PlatformEvent::Type::PointerMove;
    e.QueueEvent(move);
    // No Tick has run yet; an event waiting in the queue is enough to end the sleep.
    EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
}

TEST_F(IdleFrameTest, ADueTimerWakesTheLoopAndFiresOnTime) {
    Engine& e = Engine::Instance();
    int called = 0;
    Tweens::DelayedCall(2.5f, [&] { ++called; });
    // Due before the delayed call, so the loop's sleep has to follow the earlier of the two
    // timers.
    auto* waiter = image->gameObject()->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait(1.25f, true));
    ASSERT_TRUE(Settle());
    double due = e.SecondsUntilNextFrame();
    // Settling has already used part of the wait, so only the rest is left to sleep.
    EXPECT_NEAR(due, 1.25 - Time::realtimeSinceStartup, 0.02) << "the routine's real-time wait";

    // The loop sleeps for that long: the whole sleep counts, though it is longer than a stall.
    e.Tick(float(due), float(due));
    EXPECT_EQ(waiter->fired, 1);
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(Settle());
    due = e.SecondsUntilNextFrame();
    // The first timer has fired, so the sleep now follows the later one, measured on the game
    // clock.
    EXPECT_NEAR(due, 2.5 - Time::time, 0.02) << "the delayed call";
    e.Tick(float(due), float(due));
    EXPECT_EQ(called, 1);

    // Game-time timers wait while time stands still; real-time ones do not.
    waiter->StartCoroutine(waiter->Wait(3, false));
    ASSERT_TRUE(Settle());
    Time::timeScale = 0;
    // With time stopped, the three second wait can never come due and puts no limit on the sleep.
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame()));
    waiter->StartCoroutine(waiter->Wait(4, true));
    e.Tick(1.f / 60);
    EXPECT_NEAR(e.SecondsUntilNextFrame(), 4, 0.05);
    Time::timeScale = 0.5f;
    // 3 game seconds at a scale of 0.5 take 3 / 0.5 = 6 real ones, so the wait of 4 stays the
    // nearer.
    EXPECT_NEAR(e.SecondsUntilNextFrame(), 4, 0.05) << "the real-time wait comes before 6 s of half speed";
}

TEST_F(IdleFrameTest, PerFrameCodeKeepsTheLoopAwakeUnlessItOnlyFollows) {
    Engine& e = Engine::Instance();
    auto* follower = image->gameObject()->AddComponent<Follower>();
    ASSERT_TRUE(Settle());
    // The follower's Update by itself does not keep the loop from sleeping without limit.
    EXPECT_TRUE(std::isinf(e.SecondsUntilNextFrame()));
    const int updates = follower->updates;
    e.Tick(1.f / 60);
    // WantsFrames affects only the sleep, not whether Update is called.
    EXPECT_EQ(follower->updates, updates + 1) << "it still runs in every frame that runs";

    image->gameObject()->AddComponent<Spinner>();  // animates on its own and does not say otherwise
    for (int i = 0; i < 10; ++i) {
        e.Tick(1.f / 60);
        e.FrameChanged();
        EXPECT_EQ(e.SecondsUntilNextFrame(), 0);
    }
}
