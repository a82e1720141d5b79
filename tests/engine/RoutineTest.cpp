// Routines hosted by components: their waits on game and real time, and their ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {
// Empty on purpose: a routine needs a component to run on, and its life is bound to that
// component.
class Host : public Component {
    COMPONENT(Host)
};

// The coroutine keeps the pointer and not the int, so the counter must outlive the routine.
Routine CountAfter(int* counter, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    ++*counter;
}

// Has no end of its own; it stops only with its host.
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
    // One step at the start and one for each of the three frames.
    EXPECT_EQ(n, 4);

    int fired = 0;
    h->StartCoroutine(CountAfter(&fired, 0.5f, false));
    // 0.45 and then 0.55 seconds lie on either side of the 0.5 second wait, with room for frame
    // rounding.
    Seconds(0.45f);
    EXPECT_EQ(fired, 0);
    Seconds(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Routines, ZeroWaitStillWaitsForTheNextFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int fired = 0;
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
    // Stops the ticker after its first step, so n stays at 1.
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
    Time::timeScale = 0;
    // Frames still pass here, but each adds nothing to game time.
    Seconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::timeScale = 1;
    // The game wait still has its full 0.2 seconds to go, as none of it ran off during the freeze.
    Seconds(0.25f);
    EXPECT_EQ(game, 1);
}

TEST_F(Routines, AwaitingAnotherRoutineRunsItToTheEnd) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int> log;
    h->StartCoroutine(Parent(&log));
    // The child's first step also runs inside StartCoroutine; the 3 has to wait until the child
    // has ended.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}
}  // namespace
