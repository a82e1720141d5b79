#include <algorithm>

#include "Make10Fixture.h"
#include "engine/Text.h"
#include "shell/BoardCursor.h"
#include "tutorial/BaseTutorialManager.h"

using Vantrel::BaseTutorialManager;

namespace {

class Make10TutorialTest : public Make10Test {
  protected:
    void SetUp() override {
        Make10Test::SetUp();
        BaseTutorialManager::skipAll = false;
    }
    static BaseTutorialManager* Manager(GameController_Make10* c) {
        return dynamic_cast<BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }

    // Watches one round of the demonstration: where the hand comes to rest, farthest from the bar.
    Vec2 HandStopPixel(Vec2 start) {
        Vec2 far = start;
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            const Vec2 p = Hand()->transform().WorldPosition();
            if ((p - start).Length() > (far - start).Length()) far = p;
        }
        return Pixel(far);
    }

    // A finger presses the bar in `slot`, slides to `to` and lets go there.
    void DragFromSlot(GameController_Make10* c, int slot, Vec2 to) {
        const Vec2 from = PixelOf(c->figureControllers[slot]->gameObject());
        Send(PlatformEvent::Type::PointerDown, from);
        for (int i = 1; i <= 10; ++i) {
            Send(PlatformEvent::Type::PointerMove, from + (to - from) * (float(i) / 10));
            Frames(2);
        }
        Seconds(0.2f);
        Send(PlatformEvent::Type::PointerUp, to);
    }

    static void ExpectLessonBoard(GameController_Make10* c) {
        EXPECT_EQ(At(c, {0, 3}), 1);
        EXPECT_EQ(At(c, {1, 3}), 2);
        EXPECT_EQ(Bricks(c), 6);
        EXPECT_EQ(Numbers(c->figureControllers[1].Get()), (std::vector<int>{3, 4}));
        EXPECT_TRUE(c->figureControllers[0]->blocks.empty());
        EXPECT_TRUE(c->figureControllers[2]->blocks.empty());
    }

    // The lesson is over and a normal game runs: side UI back, a full tray, an empty board,
    // score 0, the completion and the dealt game stored.
    void ExpectNormalGame(GameController_Make10* c) {
        BaseTutorialManager* m = Manager(c);
        EXPECT_TRUE(m->IsTutorialCompleted());
        EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Make10", -1), 3);
        EXPECT_FALSE(m->dialoguePanel->activeSelf());
        EXPECT_FALSE(Hand()->activeSelf());
        EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());
        EXPECT_TRUE(c->design.bestScoreBar->activeSelf());
        EXPECT_TRUE(c->design.diamonBar->activeSelf());
        EXPECT_EQ(c->gameState->Score(), 0);
        EXPECT_EQ(Bricks(c), 0);
        for (const auto& f : c->figureControllers) EXPECT_FALSE(f->blocks.empty());
        ASSERT_TRUE(Prefs::HasKey("Make10"));
        GameStateMake10 stored;
        ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10"), nullptr));
        EXPECT_EQ(stored.Score(), 0);
        for (int f : stored.GetFigures()) EXPECT_GE(f, 0);

        // A normal drop lands, is saved and the tray is dealt again.
        Prefs::DeleteKey("Make10");
        Drop(c, 0, {0, 0});
        Seconds(1);
        EXPECT_NE(At(c, {0, 0}), 0);
        EXPECT_FALSE(c->figureControllers[0]->blocks.empty());
        EXPECT_TRUE(Prefs::HasKey("Make10"));
    }
};

TEST_F(Make10TutorialTest, FollowingTheHandMakesTenThenANormalGameIsDealt) {
    GameController_Make10* c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_Make10");
    ASSERT_TRUE(m->InTutorial());
    EXPECT_EQ(m->CurrentStep(), 0);
    EXPECT_EQ(m->dialogueText->text, "Drag 3 + 4 next to 1 + 2 to make 10.");
    EXPECT_TRUE(Hand()->activeSelf());
    // Boosters and the watch-ad button are out of reach for the whole lesson.
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.watchAdsGroup->activeSelf());
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    ExpectLessonBoard(c);
    // The line sits above the board, clear of its cells.
    const auto line = m->dialoguePanel->transform().WorldCorners();
    const auto board = c->fieldTransform->transform().WorldCorners();
    EXPECT_GT(std::min(line[0].y, line[2].y), std::max(board[0].y, board[2].y));

    // The hand steps aside while the bar is held; let go off the board, the bar goes home, the
    // hand shows the way again and the lesson waits.
    const Vec2 home = PixelOf(c->figureControllers[1]->gameObject());
    Send(PlatformEvent::Type::PointerDown, home);
    Send(PlatformEvent::Type::PointerMove, home + Vec2{0, 30});
    Seconds(0.5f);
    EXPECT_FALSE(Hand()->activeSelf());
    Send(PlatformEvent::Type::PointerUp, home + Vec2{0, 60});
    Seconds(1);
    EXPECT_EQ(m->CurrentStep(), 0);
    EXPECT_TRUE(Hand()->activeSelf());

    // The finger stops where the hand stops: the bar lands beside 1 and 2 and the row makes 10.
    DragFromSlot(c, 1, HandStopPixel(c->figureControllers[1]->transform().WorldPosition()));
    Frames(1);
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_EQ(c->gameState->Score(), 2);
    Seconds(0.9f);
    EXPECT_EQ(c->gameState->Score(), 12);
    EXPECT_EQ(At(c, {0, 3}) + At(c, {1, 3}) + At(c, {2, 3}) + At(c, {3, 3}), 0);
    Seconds(1.5f);
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_EQ(m->dialogueText->text, "A row or column that adds up to 10 clears. Nice!");
    EXPECT_EQ(Bricks(c), 0);
    Seconds(3);
    ExpectNormalGame(c);
}

TEST_F(Make10TutorialTest, KeysPlayTheLessonToo) {
    GameController_Make10* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    BoardCursor* cursor = c->Cursor();
    ASSERT_NE(cursor, nullptr);
    cursor->HandleKey(KeyCode::Digit2);
    Frames(1);
    ASSERT_EQ(c->KeyHeldSlot(), 1);
    const Cell target{2, 3};
    for (int i = 0; i < 20 && cursor->Position() != target; ++i) {
        const Cell at = cursor->Position();
        cursor->HandleKey(at.x < target.x   ? KeyCode::Right
                          : at.x > target.x ? KeyCode::Left
                          : at.y < target.y ? KeyCode::Up
                                            : KeyCode::Down);
        Frames(1);
    }
    ASSERT_EQ(cursor->Position(), target);
    cursor->HandleKey(KeyCode::Enter);
    Frames(1);
    EXPECT_EQ(c->gameState->Score(), 2);
    Seconds(1);
    EXPECT_EQ(c->gameState->Score(), 12);
    Seconds(4.5f);
    ExpectNormalGame(c);
}

TEST_F(Make10TutorialTest, LeavingMidwayOrRestartingBeginsTheLessonAgain) {
    GameController_Make10* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    // A restart from the pause panel lays the lesson out afresh.
    Drop(c, 1, {2, 0});
    Seconds(0.3f);
    c->RestartGame();
    Seconds(1);
    EXPECT_EQ(Manager(c)->CurrentStep(), 0);
    EXPECT_TRUE(Hand()->activeSelf());
    ExpectLessonBoard(c);

    DestroyImmediate(c->gameObject());
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Make10", -1), 0);
    c = StartBoard();
    EXPECT_FALSE(Manager(c)->IsTutorialCompleted());
    EXPECT_EQ(Manager(c)->CurrentStep(), 0);
    EXPECT_TRUE(Hand()->activeSelf());
    ExpectLessonBoard(c);
}

}  // namespace
