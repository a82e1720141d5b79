/*
 * Plays the Blocks1010 lesson on the real board, with tutorials switched on. StartBoard opens the
 * board, the lesson puts its own bar in the tray, and a simulated drag moves it forward. Progress
 * is kept in Prefs, which outlives the board: one test follows the lesson into the normal game,
 * the other destroys the board midway and opens a new one.
 */
#include "blocks1010/Blocks1010Fixture.h"
#include "engine/Text.h"
#include "tutorial/BaseTutorialManager.h"

using Vantrel::BaseTutorialManager;

namespace {

class Blocks1010TutorialTest : public Blocks1010Test {
  protected:
    void SetUp() override {
        Blocks1010Test::SetUp();
        // Set after the base set-up, so that nothing done there can override it, and before any
        // test builds its board.
        BaseTutorialManager::skipAll = false;
    }
    static BaseTutorialManager* Manager(GameController_1010Blocks* c) {
        return dynamic_cast<BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    // The tests also ask for the hand while it is hidden, so the lookup has to return inactive
    // objects too.
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
};

TEST_F(Blocks1010TutorialTest, FirstPlayTeachesTheDropThenDealsANormalGame) {
    GameController_1010Blocks* c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_Blocks1010");
    ASSERT_TRUE(m->InTutorial());
    EXPECT_TRUE(Hand()->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    EXPECT_EQ(m->dialogueText->text, "Drag the piece into the gap to fill the row.");
    // Only the fixed bar is in the tray.
    EXPECT_EQ(c->figureControllers[1]->blocks.size(), 3u);
    EXPECT_TRUE(c->figureControllers[0]->blocks.empty());

    DragFigureTo(c, 1, {6, 4});
    Seconds(1.2f);
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_FALSE(Hand()->activeSelf());
    // No input follows the drop, so the lesson must get from step 1 to its stored end value 3 by
    // itself.
    Seconds(3);
    EXPECT_TRUE(m->IsTutorialCompleted());
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Blocks1010", -1), 3);
    EXPECT_FALSE(m->dialoguePanel->activeSelf());
    EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_TRUE(c->design.bestScoreBar->activeSelf());
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 0) << "the lesson's points are no best score";
    for (const auto& f : c->figureControllers) EXPECT_FALSE(f->blocks.empty());
    int bricks = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) bricks += c->field.at({x, y}) ? 1 : 0;
    EXPECT_EQ(bricks, 0);
    // A normal drop now lands and the game is saved as usual.
    Prefs::DeleteKey("Blocks1010");
    // The saved game was deleted just before, so finding the key again shows that this drop wrote
    // it.
    DragFigureTo(c, 0, {0, 0});
    Seconds(1);
    EXPECT_TRUE(c->field.at({0, 0}));
    EXPECT_TRUE(Prefs::HasKey("Blocks1010"));
}

TEST_F(Blocks1010TutorialTest, LeavingMidwayStartsAgainFromTheFirstStep) {
    GameController_1010Blocks* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    DestroyImmediate(c->gameObject());
    Frames(1);
    // The default of -1 tells a missing key from a stored 0, so this shows that the first step
    // really was written.
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_Blocks1010", -1), 0);

    c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    EXPECT_FALSE(m->IsTutorialCompleted());
    EXPECT_EQ(m->CurrentStep(), 0);
    EXPECT_TRUE(Hand()->activeSelf());
    EXPECT_EQ(c->figureControllers[1]->blocks.size(), 3u);
}

}  // namespace
