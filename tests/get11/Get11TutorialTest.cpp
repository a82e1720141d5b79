/*
 * Plays the first-run lesson on the real board, by tap and by keyboard, and checks what it leaves
 * behind. The fixture turns lessons on, and one helper checks the opening state while another
 * checks the normal game afterwards. Progress is kept in Prefs as a step number: 1 while the first
 * step is open, 4 once the lesson is done. Leaving early therefore starts it over.
 */
#include "engine/Text.h"
#include "get11/Get11Fixture.h"
#include "shell/BoardCursor.h"
#include "shell/KeyRouter.h"
#include "tutorial/BaseTutorialManager.h"

using Vantrel::BaseTutorialManager;

namespace {

// The 2s at (1, 2), (2, 2) and (2, 1) are the only equal neighbours, so the lesson has exactly one
// possible merge.
const std::vector<std::string> kLesson = {"31313", "13131", "32213", "13231", "31313"};

class Get11TutorialTest : public Get11Test {
  protected:
    void SetUp() override {
        Get11Test::SetUp();
        // Cleared before any test calls StartBoard, so the board already finds lessons switched on
        // when it starts.
        BaseTutorialManager::skipAll = false;
        GameObject::Create("KeyRouter")->AddComponent<KeyRouter>();
    }
    static BaseTutorialManager* Manager(GameController_Get11* c) {
        return dynamic_cast<BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    // Tests also use this to see that the hand is hidden, so the lookup has to find inactive
    // objects as well.
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
    static GameObject* Ripple() {
        return Engine::Instance().FindByPathSuffix("HandCursor/TouchEffect", false);
    }
    static void Key(KeyCode k) { EngineTest::Key(k, 2); }
    // True just when all three parts are active; a false result proves no more than that one of
    // them is hidden.
    static bool SideUiShown(GameController_Get11* c) {
        return c->design.bestScoreBar->activeSelf() && c->design.diamonBar->activeSelf() &&
               c->design.boosterRow.boosterHolderTransform->activeSelf();
    }
    // A failed ASSERT leaves this helper but not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    void ExpectTheLessonOpens(GameController_Get11* c) {
        BaseTutorialManager* m = Manager(c);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->InTutorial());
        EXPECT_EQ(m->CurrentStep(), 1);
        EXPECT_EQ(Rows(c), kLesson);
        EXPECT_TRUE(Hand()->activeSelf());
        EXPECT_TRUE(Ripple()->activeSelf());
        // The fingertip is on the middle 2.
        const Vec2 tip = PixelOf(Hand());
        const Vec2 cell = PixelOf(c->field.at({2, 2})->gameObject());
        EXPECT_NEAR(tip.x, cell.x, 1);
        EXPECT_NEAR(tip.y, cell.y, 1);
        EXPECT_FALSE(SideUiShown(c));
        EXPECT_TRUE(m->dialoguePanel->activeSelf());
        EXPECT_EQ(m->dialogueText->text, "Tap the 2s: equal numbers that touch merge.");
    }
    // After the lesson: score 0, best untouched, no undo back into the lesson, the side UI back,
    // the completion stored and the board saved as shown.
    void ExpectANormalGame(GameController_Get11* c) {
        BaseTutorialManager* m = Manager(c);
        EXPECT_TRUE(m->IsTutorialCompleted());
        EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Get11Blocks", -1), 4);
        EXPECT_FALSE(Hand()->activeSelf());
        EXPECT_FALSE(m->dialoguePanel->activeSelf());
        EXPECT_TRUE(SideUiShown(c));
        EXPECT_EQ(c->gameState->Score(), 0);
        EXPECT_EQ(c->gameState->TopScore(), 0);
        EXPECT_TRUE(c->gameState->FieldSaves().empty());
        EXPECT_FALSE(c->gameState->IsGameOver());
        GameState stored;
        ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Get11Blocks"), nullptr));
        EXPECT_EQ(stored.Score(), 0);
        EXPECT_EQ(stored.GetField(), c->FieldNumbers());
        // The lesson's 3 fell onto the 3 below it: a normal tap merges their group and scores.
        ASSERT_EQ(c->field.at({2, 0})->Number(), 3);
        ASSERT_EQ(c->field.at({2, 1})->Number(), 3);
        // The group also takes in the 3s at (1, 1) and (3, 1), so the 6 points of the two bricks
        // asserted above are a lower bound.
        TapCell(c, {2, 0});
        WaitIdle(c);
        EXPECT_EQ(c->field.at({2, 0})->Number(), 4);
        EXPECT_GE(c->gameState->Score(), 6);
        EXPECT_EQ(c->gameState->TopScore(), c->gameState->Score());
    }
};

TEST_F(Get11TutorialTest, FirstPlayTeachesTheMergeByTapsThenTheGameGoesOn) {
    GameController_Get11* c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
    EXPECT_EQ(Manager(c)->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_Get11Blocks");

    // A lone brick merges nothing: the lesson waits, the hand stays.
    TapCell(c, {0, 0});
    WaitIdle(c);
    // WaitIdle returns almost at once when no turn runs. The extra time would let a lesson that
    // wrongly counted the tap move on.
    Seconds(1.5f);
    EXPECT_EQ(Rows(c), kLesson);
    EXPECT_EQ(Manager(c)->CurrentStep(), 1);
    EXPECT_TRUE(Hand()->activeSelf());

    Tap(PixelOf(Hand()));
    Frames(2);
    EXPECT_FALSE(Hand()->activeSelf());
    WaitIdle(c);
    EXPECT_EQ(c->field.at({2, 1})->Number(), 3) << "the three 2s became a 3, which fell one cell";
    // The points show during the lesson but do not touch the top score, and they are gone again
    // once it ends.
    EXPECT_EQ(c->gameState->Score(), 6);
    EXPECT_EQ(c->gameState->TopScore(), 0);
    Seconds(1);
    EXPECT_EQ(Manager(c)->CurrentStep(), 2);
    EXPECT_EQ(Manager(c)->dialogueText->text, "They became one number, one higher!");
    Seconds(4);
    ExpectANormalGame(c);
}

TEST_F(Get11TutorialTest, TheKeyCursorAndEnterMergeInTheLessonToo) {
    GameController_Get11* c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
    BoardCursor* cursor = c->Cursor();
    ASSERT_TRUE(cursor);
    Key(KeyCode::Right);  // shows the cursor
    while (cursor->Position().x > 2) Key(KeyCode::Left);
    while (cursor->Position().x < 2) Key(KeyCode::Right);
    while (cursor->Position().y > 2) Key(KeyCode::Down);
    while (cursor->Position().y < 2) Key(KeyCode::Up);
    // The cursor's starting cell is not assumed: the loops above walk it to the middle 2 from
    // wherever it appeared.
    ASSERT_EQ(cursor->Position(), Cell(2, 2));
    Key(KeyCode::Enter);
    WaitIdle(c);
    EXPECT_EQ(c->gameState->Score(), 6);
    // Covers the same 1 + 4 seconds that the tap test waits for the closing message and the end of
    // the lesson.
    Seconds(5);
    ExpectANormalGame(c);
}

TEST_F(Get11TutorialTest, LeavingMidwayStartsTheLessonAgainFromItsFirstStep) {
    GameController_Get11* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    DestroyImmediate(c->gameObject());
    Frames(1);
    // The default of -1 would mean that nothing was stored; 1 shows the lesson was begun and not
    // marked done.
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Get11Blocks", -1), 1);

    c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
}

}  // namespace
