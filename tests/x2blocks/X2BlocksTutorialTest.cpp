#include "engine/Text.h"
#include "games/x2blocks/TutorialManager_X2Block.h"
#include "shell/KeyRouter.h"
#include "x2blocks/X2BlocksFixture.h"

using Vantrel::BaseTutorialManager;
using Vantrel::TutorialManager_X2Block;

namespace {

const Rows kLesson = {
    {32, 16, 8, 16, 32}, {4, 8, 2, 8, 4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},     {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
};

class X2BlocksTutorialTest : public X2BlocksTest {
  protected:
    void SetUp() override {
        X2BlocksTest::SetUp();
        BaseTutorialManager::skipAll = false;
        GameObject::Create("KeyRouter")->AddComponent<KeyRouter>();
    }
    static TutorialManager_X2Block* Manager(GameController_X2Block* c) {
        return dynamic_cast<TutorialManager_X2Block*>(c->design.tutorialManager.Get());
    }
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
    static GameObject* Ripple() {
        return Engine::Instance().FindByPathSuffix("HandCursor/TouchEffect", false);
    }
    static void Key(KeyCode k) { EngineTest::Key(k, 2); }
    static bool SideUiShown(GameController_X2Block* c) {
        return c->design.bestScoreBar->activeSelf() && c->design.diamonBar->activeSelf() &&
               c->design.boosterRow.boosterHolderTransform->activeSelf();
    }
    // The lesson as it opens: the fixed board, a 2 to launch and a 4 next, the hand tapping the
    // middle column and the side UI away.
    void ExpectTheLessonOpens(GameController_X2Block* c) {
        TutorialManager_X2Block* m = Manager(c);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->InTutorial());
        EXPECT_EQ(m->CurrentStep(), 1);
        EXPECT_EQ(Board(c), kLesson);
        ASSERT_TRUE(c->readyBlock && c->nextBlock);
        EXPECT_EQ(c->readyBlock->Number(), 2);
        EXPECT_EQ(c->nextBlock->Number(), 4);
        EXPECT_TRUE(Hand()->activeSelf());
        EXPECT_TRUE(Ripple()->activeSelf());
        EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
        EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
        EXPECT_TRUE(m->dialoguePanel->activeSelf());
        EXPECT_EQ(m->dialogueText->text, "Tap the middle column: your 2 flies up to the other 2.");
    }
    // After the lesson: a new game on a clear board, score 0, the best untouched, dealt launcher
    // blocks, the side UI back, the completion stored and the game saved.
    void ExpectANormalGame(GameController_X2Block* c) {
        TutorialManager_X2Block* m = Manager(c);
        EXPECT_TRUE(m->IsTutorialCompleted());
        EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_X2Blocks", -1), 4);
        EXPECT_FALSE(Hand()->activeSelf());
        EXPECT_FALSE(m->dialoguePanel->activeSelf());
        EXPECT_TRUE(SideUiShown(c));
        EXPECT_EQ(Board(c), Rows(7, std::vector<int64_t>(5, 0)));
        EXPECT_EQ(c->gameState->Score(), 0);
        EXPECT_EQ(c->gameState->TopScore(), 0);
        ASSERT_TRUE(c->readyBlock && c->nextBlock);
        for (const X2Block* b : {c->readyBlock.Get(), c->nextBlock.Get()})
            EXPECT_TRUE(b->Number() >= 2 && b->Number() <= 16) << b->Number();
        EXPECT_EQ(c->HighestNumber(), 2);
        GameState_X2Block stored;
        ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("X2Blocks"), nullptr));
        EXPECT_EQ(stored.Score(), 0);
        EXPECT_EQ(stored.GetField(), std::vector<int64_t>(35, 0));
        EXPECT_EQ(stored.ReadyBlockNumber(), c->readyBlock->Number());
        // Any column takes a launch again, and its points count.
        const int64_t ready = c->readyBlock->Number();
        Launch(c, 0);
        EXPECT_EQ(Board(c)[0][0], ready);
        EXPECT_EQ(c->gameState->Score(), ready);
        EXPECT_EQ(c->gameState->TopScore(), ready);
    }
};

TEST_F(X2BlocksTutorialTest, FirstPlayTeachesTheMergeByTapsThenTheGameGoesOn) {
    GameController_X2Block* c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
    EXPECT_EQ(Manager(c)->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_X2Blocks");

    // Another column takes no launch: the board, the launcher and the hand stay.
    Launch(c, 0);
    EXPECT_EQ(Board(c), kLesson);
    EXPECT_EQ(c->readyBlock->Number(), 2);
    EXPECT_EQ(Manager(c)->CurrentStep(), 1);
    EXPECT_TRUE(Hand()->activeSelf());

    // The tap where the hand shows sends the 2 up to the 2.
    Tap(PixelOf(Hand()));
    Frames(2);
    EXPECT_EQ(Manager(c)->CurrentStep(), 2);
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_EQ(Manager(c)->dialogueText->text, "Equal blocks merge and double: 2 + 2 = 4!");
    WaitIdle(c);
    EXPECT_EQ(Board(c)[1][2], 4);
    Seconds(5);
    ExpectANormalGame(c);
}

TEST_F(X2BlocksTutorialTest, TheKeysAimAndLaunchInTheLessonToo) {
    GameController_X2Block* c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
    Key(KeyCode::Right);  // shows the cursor on the middle column
    Key(KeyCode::Right);
    Key(KeyCode::Enter);
    WaitIdle(c);
    EXPECT_EQ(Board(c), kLesson) << "only the middle column takes the lesson's block";
    EXPECT_EQ(Manager(c)->CurrentStep(), 1);
    Key(KeyCode::Left);
    Key(KeyCode::Enter);
    Frames(2);
    EXPECT_EQ(Manager(c)->CurrentStep(), 2);
    Seconds(6);
    ExpectANormalGame(c);
}

// Leaving by the game menu mid-lesson keeps the step it was on; the next visit starts over.
TEST_F(X2BlocksTutorialTest, LeavingMidwayStartsTheLessonAgainFromItsFirstStep) {
    GameController_X2Block* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    DestroyImmediate(c->gameObject());
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_X2Blocks", -1), 1);

    c = StartBoard();
    ASSERT_NO_FATAL_FAILURE(ExpectTheLessonOpens(c));
    // The game menu over the lesson names no highest block from the lesson's board.
    c->ShowMenu();
    auto* menu = dynamic_cast<Menu_X2Blocks*>(c->design.menuPopup.Get());
    ASSERT_TRUE(menu && menu->highestBlock);
    EXPECT_EQ(menu->highestBlock->Number(), 2);
}

}  // namespace
