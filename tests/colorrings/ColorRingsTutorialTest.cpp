#include "colorrings/ColorRingsFixture.h"
#include "engine/Text.h"
#include "tutorial/BaseTutorialManager.h"

using Vantrel::BaseTutorialManager;

namespace {

class ColorRingsTutorialTest : public ColorRingsTest {
  protected:
    void SetUp() override {
        ColorRingsTest::SetUp();
        // Set after the base SetUp so that nothing done there can override it; with skipping on,
        // the lesson under test would not run.
        BaseTutorialManager::skipAll = false;
    }
    static BaseTutorialManager* Manager(GameController_ColorRings* c) {
        // Gives null when the design holds no manager of this type, which is why the first test
        // asserts on it before use.
        return dynamic_cast<BaseTutorialManager*>(c->design.tutorialManager.Get());
    }
    // The hand must be found while hidden too, since the tests call activeSelf on the result after
    // it has gone.
    static GameObject* Hand() { return Engine::Instance().FindByPathSuffix("HandCursor", false); }
};

TEST_F(ColorRingsTutorialTest, FirstPlayTeachesTwoLinesThenDealsANormalGame) {
    GameController_ColorRings* c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SAVED_TUTORIAL_STEP_KEY, "SAVED_TUTORIAL_STEP_KEY_ColorRings");
    ASSERT_TRUE(m->InTutorial());
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_TRUE(Hand()->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    EXPECT_EQ(m->dialogueText->text, "Drag the ring into the empty cell.");
    // The fixed board: the middle row lacks its last ring of colour 0; the fixed piece fills it.
    EXPECT_EQ(CellPlaces(c, {0, 1}), (Places{0, 1}));
    EXPECT_EQ(CellPlaces(c, {1, 1}), (Places{2, 0}));
    EXPECT_EQ(CellPlaces(c, {2, 1}), ColorRingsRules::kFree);
    EXPECT_EQ(PiecePlaces(c), (Places{0, E}));

    // A drop off the board changes nothing: the lesson waits.
    DragPieceToPixel(c, CellPixel(c, {1, 1}) + Vec2{0, -500});
    Seconds(1);
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_TRUE(Hand()->activeSelf());

    DragPieceTo(c, {2, 1});
    Seconds(0.2f);
    EXPECT_EQ(m->CurrentStep(), 2);
    EXPECT_FALSE(Hand()->activeSelf());
    // The row's colour-0 rings left; the other rings stay. The second piece follows the clear.
    Seconds(1.5f);
    EXPECT_EQ(CellPlaces(c, {0, 1}), (Places{E, 1}));
    EXPECT_EQ(CellPlaces(c, {1, 1}), (Places{2, E}));
    EXPECT_EQ(CellPlaces(c, {2, 1}), ColorRingsRules::kFree);
    EXPECT_EQ(m->CurrentStep(), 3);
    EXPECT_EQ(PiecePlaces(c), (Places{1, E}));
    EXPECT_TRUE(Hand()->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf()) << "hidden until step 4 ends";

    // The blue ring completes the left column: the lesson ends as the third piece comes.
    DragPieceTo(c, {0, 2});
    Seconds(2);
    EXPECT_TRUE(m->IsTutorialCompleted());
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_ColorRings", -1), 5);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(CellPlaces(c, {0, y}), ColorRingsRules::kFree);
    EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    EXPECT_TRUE(c->design.bestScoreBar->activeSelf());
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 0) << "the lesson's points are no best score";
    EXPECT_EQ(PiecePlaces(c), (Places{2, E}));
    EXPECT_EQ(Stored().Score(), 0);
    Seconds(1);
    EXPECT_FALSE(m->dialoguePanel->activeSelf());

    // The first piece of the real game lands where the player likes and its line scores.
    DragPieceTo(c, {0, 0});
    Seconds(1.5f);
    EXPECT_EQ(CellPlaces(c, {1, 1}), ColorRingsRules::kFree) << "the orange diagonal cleared";
    EXPECT_GT(c->gameState->Score(), 0);
    EXPECT_TRUE(c->nextRingController);
}

TEST_F(ColorRingsTutorialTest, LeavingMidwayStartsAgainFromTheFirstStep) {
    GameController_ColorRings* c = StartBoard();
    ASSERT_TRUE(Manager(c)->InTutorial());
    // Destroying the board in mid-lesson must leave the stored step at 1, so the next board lays
    // out the fixed cells and piece again.
    DestroyImmediate(c->gameObject());
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("SAVED_TUTORIAL_STEP_KEY_ColorRings", -1), 1);

    c = StartBoard();
    BaseTutorialManager* m = Manager(c);
    EXPECT_FALSE(m->IsTutorialCompleted());
    EXPECT_EQ(m->CurrentStep(), 1);
    EXPECT_TRUE(Hand()->activeSelf());
    EXPECT_EQ(PiecePlaces(c), (Places{0, E}));
    EXPECT_EQ(CellPlaces(c, {0, 1}), (Places{0, 1}));
}

}  // namespace
