#include <gtest/gtest.h>

#include <string>

#include "board/PointerInputController.h"
#include "board/StandaloneInputController.h"
#include "engine/Image.h"
#include "support/EngineFixture.h"

namespace {
// Records the commands in the order they arrive, as letters.
class InputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        bag.Add(InputController::Left.Subscribe([this] { log += 'L'; }));
        bag.Add(InputController::Right.Subscribe([this] { log += 'R'; }));
        bag.Add(InputController::Down.Subscribe([this] { log += 'D'; }));
        bag.Add(InputController::Up.Subscribe([this] { log += 'U'; }));
        bag.Add(InputController::Drag.Subscribe([this](int i) { log += std::to_string(i); }));
    }
    PointerInputController* Area() {
        GameObject* go = GameObject::Create("Input");
        go->transform().Stretch();
        go->AddComponent<Image>()->color = Color::Clear();
        return go->AddComponent<PointerInputController>();
    }
    // A press at window x = 100, moves through `xs`, and a release at the last of them.
    void Gesture(std::initializer_list<float> xs) {
        Send(PlatformEvent::Type::PointerDown, {100, 500});
        float last = 100;
        for (float x : xs) Send(PlatformEvent::Type::PointerMove, {last = x, 500});
        Send(PlatformEvent::Type::PointerUp, {last, 500});
    }
    std::string Run(std::initializer_list<float> xs) {
        log.clear();
        Gesture(xs);
        return log;
    }
    std::string log;
    ConnectionBag bag;
};
}  // namespace

TEST_F(InputTest, ReleaseWithoutStepsIsATapOrASwipe) {
    Area();
    EXPECT_EQ(Run({}), "D");
    EXPECT_EQ(Run({120}), "D");  // exactly the swipe threshold is still a tap
    EXPECT_EQ(Run({121}), "R");
    EXPECT_EQ(Run({80}), "D");
    EXPECT_EQ(Run({79}), "L");
}

TEST_F(InputTest, DraggingStepsOncePerThresholdFromTheLastStep) {
    PointerInputController* area = Area();
    EXPECT_EQ(Run({270}), "R");  // 170 pixels in one movement: one step
    EXPECT_TRUE(area->isMoved);
    EXPECT_EQ(Run({190, 270, 360}), "RRR");
    EXPECT_EQ(Run({179, 20}), "L");  // 79 to the right is no step; the reference stays at the press
    EXPECT_EQ(Run({180, 100}), "RL");
    area->moveThreshold = 30;
    EXPECT_EQ(Run({115, 131}), "R");  // a short drag below the new step, then one step; no swipe after
}

TEST_F(InputTest, ArrowKeysGiveLeftRightDownInThatOrder) {
    GameObject::Create("Keys")->AddComponent<StandaloneInputController>();
    for (KeyCode k : {KeyCode::Down, KeyCode::Up, KeyCode::Right, KeyCode::Left}) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Key;
        e.key = k;
        Engine::Instance().QueueEvent(e);
    }
    Frames(1);
    EXPECT_EQ(log, "LRD");
    Frames(1);
    EXPECT_EQ(log, "LRD");
}

TEST_F(InputTest, StaticCommandsReachEveryListenerInOrder) {
    std::string second;
    ScopedConnection c = InputController::Drag.Subscribe([&](int i) { second += std::to_string(i); });
    InputController::OnDrag(3);
    InputController::OnUp();
    EXPECT_EQ(log, "3U");
    EXPECT_EQ(second, "3");
}
