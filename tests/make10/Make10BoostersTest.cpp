/*
 * Plays the booster, game-over and tutorial paths of the Make10 board against the real controller.
 * A test lays out bricks with Deal and bars with GiveFigure, acts through taps, drops or direct
 * controller calls, and lets game time pass with Frames and Seconds before it looks. Results are
 * read from the controller's own fields, and where saving matters also from the "Make10"
 * preference, parsed into a second GameStateMake10. The order matters for boosters: diamonds are
 * set first, the booster is selected, a couple of frames pass, and then the target is tapped.
 */
#include <gtest/gtest.h>

#include "Make10Fixture.h"
#include "boosters/BoostersController.h"
#include "games/make10/FiguresMake10.h"
#include "support/FakeTutorial.h"

namespace {
// Points into the controller's own preset list, so the result must not outlive the board. Null
// means the row has no preset of that type.
const BoosterPreset* Offer(const GameController_Make10* c, BoosterType type) {
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == type) return &p;
    return nullptr;
}

// An emptied slot counts as not grey, so a true result also proves that the bar still has blocks.
bool IsGrey(const FigureController* f) {
    for (const auto& b : f->blocks)
        if (!(b->image->color == FigureTray::kGrey)) return false;
    return !f->blocks.empty();
}

// Every cell but the listed ones, each brick a 1 (no line anywhere near ten).
std::vector<Make10Test::Brick> AllBut(const std::vector<Cell>& holes) {
    std::vector<Make10Test::Brick> bricks;
    // With kSingleHoles this gives 36 - 5 = 31 bricks. With no holes it fills the board, and a
    // full line then sums to 6, so nothing merges.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (std::find(holes.begin(), holes.end(), Cell{x, y}) == holes.end())
                bricks.push_back({{x, y}, 1});
    return bricks;
}

// Isolated holes on a checker pattern: only a single block fits.
const std::vector<Cell> kSingleHoles{{0, 0}, {2, 2}, {4, 4}, {1, 5}, {5, 1}};
}  // namespace

TEST_F(Make10Test, AHammerThatLeavesARowAtTenMergesItAndChargesOnce) {
    GameController_Make10* c = StartBoard();
    // Row 0 sums to 4 + 6 + 3 = 13. Knocking out the 3 at (4, 0) leaves exactly ten, so the merge
    // comes from the hammer and not from a drop.
    Deal(c, {{{0, 0}, 4}, {{2, 0}, 6}, {{4, 0}, 3}});
    PlayerProgress::Current().SetDiamons(500);
    const BoosterPreset* hammer = Offer(c, BoosterType::ClearBlock);
    ASSERT_NE(hammer, nullptr);
    c->OnBoosterSelected(*hammer);
    // The selection is checked after two frames, because the tap below means something only while
    // the hammer is armed.
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    Tap(PixelOf(c->field.at({4, 0})->gameObject()));
    Seconds(2);
    EXPECT_EQ(Bricks(c), 0);
    // The ten points are those of the merge; the brick that was knocked out adds none.
    EXPECT_EQ(c->gameState->Score(), 10);
    EXPECT_EQ(c->rawNumbers[0]->Value(), 0);
    // The price is taken off once, although the hammer set off a merge as well.
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 500 - hammer->Price.value);
    EXPECT_FALSE(c->isProcessingBooster);
    EXPECT_FALSE(c->isBoosterSelected);
    // What the booster did is stored.
    GameStateMake10 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10", ""), nullptr));
    EXPECT_EQ(stored.GetField(), std::vector<int64_t>(36, 0));
    EXPECT_EQ(stored.Score(), 10);
}

TEST_F(Make10Test, TheTrayIsTestedASecondAfterABoosterIsCancelled) {
    GameController_Make10* c = StartBoard();
    GiveFigure(c, 0, 2, 0, {1, 1, 1});
    GiveFigure(c, 1, 2, 90, {1, 1, 1});
    GiveFigure(c, 2, 0, 0, {1});
    // The holes do not touch along a row or column, so both triples are stuck while the single in
    // slot 2 still fits. That keeps the game from ending and leaves greying as the effect to
    // watch.
    Deal(c, AllBut(kSingleHoles));
    PlayerProgress::Current().SetDiamons(500);
    c->OnBoosterSelected(*Offer(c, BoosterType::ClearBlock));
    Frames(2);
    // Raises the panel's close event directly instead of tapping its button.
    c->design.boosterRow.boosterBlockerPanel->CloseBoosterPopup.Invoke();
    // The two waits bracket the one-second delay: nothing is grey at 0.9 s, and the stuck bars are
    // grey by 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(IsGrey(c->figureControllers[0].Get()));
    Seconds(0.2f);
    EXPECT_TRUE(IsGrey(c->figureControllers[0].Get()));
    EXPECT_TRUE(IsGrey(c->figureControllers[1].Get()));
    EXPECT_FALSE(IsGrey(c->figureControllers[2].Get()));
    EXPECT_FALSE(c->gameState->IsGameOver());
}

TEST_F(Make10Test, BarsThatFitNowhereTurnGreyAndTheGameEndsHalfASecondAfterTheLastOneStops) {
    GameController_Make10* c = StartBoard();
    int overs = 0;
    // Counts the events, so the test can tell when the game over is announced and how often.
    c->OnGameOverEvent.Subscribe([&] { ++overs; });
    GiveFigure(c, 0, 2, 0, {1, 1, 1});
    GiveFigure(c, 1, 1, 90, {1, 1});
    GiveFigure(c, 2, 0, 0, {1});
    Deal(c, AllBut(kSingleHoles));
    // Called directly, the check greys the stuck bars at once, without the delay that follows a
    // cancelled booster.
    c->CheckGameOver();
    EXPECT_TRUE(IsGrey(c->figureControllers[0].Get()));
    EXPECT_TRUE(IsGrey(c->figureControllers[1].Get()));
    EXPECT_FALSE(IsGrey(c->figureControllers[2].Get()));
    EXPECT_FALSE(c->gameState->IsGameOver());

    // The single fills the last holes one after another; then nothing fits.
    Deal(c, AllBut({}));
    // On a full board even the single is stuck. The state turns to game over and is saved within
    // this call, while the event and the last-chance panel come later.
    c->CheckGameOver();
    EXPECT_TRUE(IsGrey(c->figureControllers[2].Get()));
    EXPECT_TRUE(c->gameState->IsGameOver());
    GameStateMake10 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10", ""), nullptr));
    EXPECT_TRUE(stored.IsGameOver());  // written at once
    // Brackets the half-second delay: no event at 0.4 s, one by 0.6 s.
    Seconds(0.4f);
    EXPECT_EQ(overs, 0);
    Seconds(0.2f);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_TRUE(SoundPlaying(c, SoundId::OutOfMove));
    // Asked twice before it ends: still one game over.
    c->design.boosterRow.lastChancePanel->Hide(nullptr, false);
    c->CheckGameOver();
    c->CheckGameOver();
    Seconds(1);
    // The count goes from 1 to 2, so the two calls in a row led to one more event between them.
    EXPECT_EQ(overs, 2);
}

TEST_F(Make10Test, ADiscardBoughtFromTheLastChanceDealsANewBarIntoTheSlotAndTheGameGoesOn) {
    // The new bar is drawn: some rounds deal one that fits the single holes, some do not.
    int rescued = 0;
    // Stops at the first round whose new bar fits. The rounds before it cover the other outcome,
    // where the game ends again.
    for (int round = 0; round < 12 && rescued == 0; ++round) {
        // Clears the preferences and the player's progress, so the saved game over and the spent
        // diamonds of one round do not reach the next.
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_Make10* c = StartBoard();
        // None of the three bars is a single, so nothing fits the isolated holes and the check
        // below ends the game.
        GiveFigure(c, 0, 2, 0, {1, 1, 1});
        GiveFigure(c, 1, 2, 90, {2, 2, 2});
        GiveFigure(c, 2, 1, 0, {1, 1});
        Deal(c, AllBut(kSingleHoles));
        c->CheckGameOver();
        Seconds(2);  // the panel's buttons pop in one after another
        ASSERT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
        PlayerProgress::Current().SetDiamons(1000);
        const BoosterPreset* discard = Offer(c, BoosterType::RemoveFigure);
        ASSERT_NE(discard, nullptr);
        GameObject* button = c->design.boosterRow.lastChancePanel->gameObject()->Find(
            "Content/Frame/Boosters/BoosterRemoveFigure");
        ASSERT_NE(button, nullptr);
        Tap(PixelOf(button));
        Frames(2);
        ASSERT_TRUE(c->isBoosterSelected);
        // The bars are blocked while the discard waits for its target, yet the tap on one must
        // still reach the booster.
        EXPECT_TRUE(c->figureControllers[1]->IsBlocked());

        // Seeded just before the tap that draws the new bar, so a round repeats exactly while
        // different rounds can draw different bars.
        Random::Seed(300 + round);
        Tap(PixelOf(c->figureControllers[1]->gameObject()));
        Frames(2);
        EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - discard->Price.value);
        // The paid rescue always leaves a new bar in the emptied slot.
        ASSERT_FALSE(c->figureControllers[1]->blocks.empty());
        EXPECT_TRUE(FiguresMake10::IsValidIndex(c->figuresArray[1]));
        EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
        EXPECT_FALSE(c->figureControllers[0]->IsBlocked());
        // Bars 0 and 2 are still stuck, so whether the game goes on depends on the new bar alone.
        // The live state and the stored one are both held to this answer.
        const bool fits = c->CanPlaceFigure(*c->figureControllers[1]);
        Seconds(1.2f);
        EXPECT_EQ(c->gameState->IsGameOver(), !fits);
        GameStateMake10 stored;
        ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10", ""), nullptr));
        EXPECT_EQ(stored.IsGameOver(), !fits);
        EXPECT_EQ(stored.GetFigures()[1], c->figuresArray[1]);
        if (fits) {
            ++rescued;
            EXPECT_FALSE(IsGrey(c->figureControllers[1].Get()));
            EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
        }
        // The next round starts a board of its own, so this one is removed first.
        DestroyImmediate(c->gameObject());
    }
    // The loop ends on the first rescue, so this fails only if none of the twelve rounds drew a
    // bar that fits.
    EXPECT_EQ(rescued, 1);
}

TEST_F(Make10Test, ADiscardDuringPlayLeavesTheSlotEmptyUntilTheTrayIsDealtAgain) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 0}, 1}});
    PlayerProgress::Current().SetDiamons(500);
    c->OnBoosterSelected(*Offer(c, BoosterType::RemoveFigure));
    Frames(2);
    Tap(PixelOf(c->figureControllers[0]->gameObject()));
    Frames(2);
    EXPECT_TRUE(c->figureControllers[0]->blocks.empty());
    // An index of -1 marks a slot without a bar.
    EXPECT_EQ(c->figuresArray[0], -1);
    EXPECT_FALSE(c->figureControllers[1]->blocks.empty());
    // The next drop's refill deals it.
    GiveFigure(c, 1, 0, 0, {2});
    // The 2 lands alone in its row and column, so no merge takes part. The refill must deal both
    // the discarded slot 0 and slot 1, which the drop has just emptied.
    Drop(c, 1, {3, 3});
    Seconds(0.5f);
    EXPECT_FALSE(c->figureControllers[0]->blocks.empty());
    EXPECT_FALSE(c->figureControllers[1]->blocks.empty());
}

TEST_F(Make10Test, UndoReloadsTheStoredGameOrStartsANewOneAfterGameOver) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{1, 1}, 5}});
    GiveFigure(c, 0, 1, 90, {2, 3});
    c->gameState->SetScore(12);
    // The saved game is a 5 at (1, 1), the bar {2, 3} in slot 0 and a score of 12; the undo below
    // must bring back exactly this.
    c->SaveGame();
    Deal(c, {{{1, 1}, 5}, {{4, 4}, 6}});  // shown but never stored
    BoosterPreset undo;
    undo.Type = BoosterType::Undo;
    undo.Price.value = 50;
    PlayerProgress::Current().SetDiamons(500);
    // The row never arms an undo with nothing to take back; the execution must still hold if
    // one comes, so it is armed here past the row.
    const auto arm = [c, &undo] {
        BoostersController::Instance().currentPreset = undo;
        c->HighlightBoosterTarget(BoosterType::Undo, true);
    };
    // The row refuses the undo, which is why the test has to arm it by hand.
    EXPECT_FALSE(c->design.boosterRow.OnBoosterSelected(undo));
    arm();
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    // The tap on an empty cell carries out the armed undo.
    Tap(PixelOf(c->emptyBlocks.at({3, 3})->gameObject()));
    Seconds(0.5f);
    EXPECT_EQ(Bricks(c), 1);
    EXPECT_EQ(At(c, {1, 1}), 5);
    EXPECT_EQ(Numbers(c->figureControllers[0].Get()), (std::vector<int>{2, 3}));
    EXPECT_EQ(c->gameState->Score(), 12);
    // Column 4 held the unsaved 6, so a zero shows that the counters were worked out again after
    // the reload.
    EXPECT_EQ(c->columnNumbers[4]->Value(), 0);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 500);  // nothing undone, nothing paid

    // With a finished game in the store there is nothing to go back to, so the same undo must give
    // an empty board, a zero score and three fresh bars.
    c->gameState->SetIsGameOver(true);
    c->SaveGame();
    arm();
    Frames(2);
    Tap(PixelOf(c->emptyBlocks.at({3, 3})->gameObject()));
    Seconds(0.5f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_FALSE(c->gameState->IsGameOver());
    for (const auto& f : c->figureControllers) EXPECT_FALSE(f->blocks.empty());
}

TEST_F(Make10Test, TheTutorialHooksLayOutTheBoardAndHoldTheTrayBack) {
    GameObject* go = Templates::Instantiate(Make10Content::kBoard, nullptr);
    go->name = "Make10";
    auto* c = go->GetComponent<GameController_Make10>();
    auto* tutorial = go->AddComponent<FakeTutorial>();
    // Set before the first frames run, because the board begins the tutorial during them. That is
    // why the board is instantiated here and not through StartBoard.
    c->design.tutorialManager = tutorial;
    Frames(2);
    c->design.menuPopup->Hide(nullptr, false);
    EXPECT_EQ(tutorial->begun, 1);
    // Under a tutorial the board deals no bars and saves nothing at its start.
    for (const auto& f : c->figureControllers) EXPECT_TRUE(f->blocks.empty());
    EXPECT_FALSE(Prefs::HasKey("Make10"));

    FieldPresetSO preset;
    preset.numberBlocks = {{{0, 3}, 3}, {{5, 3}, 2}, {{2, 0}, 5}};
    c->SpawnTutorialBlocks(preset);
    // Row 3 holds 3 + 2 and column 2 holds the single 5, so both counters read 5.
    EXPECT_EQ(c->rawNumbers[3]->Value(), 5);
    EXPECT_EQ(c->columnNumbers[2]->Value(), 5);
    const auto figure = FigureMake10SO::Load("Make10/TutorialFigure");
    ASSERT_TRUE(figure);
    c->SpawnFigure(1, *figure);
    Seconds(0.3f);
    EXPECT_EQ(Numbers(c->figureControllers[1].Get()), figure->figureState.State);
    EXPECT_EQ(c->figuresArray[1], figure->figureIndex);

    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });
    Drop(c, 1, {1, 3});  // row 3 goes over ten, column 2 stays under it
    Seconds(1.5f);
    EXPECT_EQ(drops, 1);
    // Three bricks were laid out and the bar adds two; a row over ten clears nothing.
    EXPECT_EQ(Bricks(c), 5);
    // In normal play a drop refills the tray, but here it stays empty until the tutorial spawns a
    // bar, and the empty tray must not count as game over.
    for (const auto& f : c->figureControllers) EXPECT_TRUE(f->blocks.empty());
    EXPECT_FALSE(c->gameState->IsGameOver());

    c->ShowUnNeedUiInTutorial(false);
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    EXPECT_FALSE(c->design.diamonBar->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    c->ShowUnNeedUiInTutorial(true);
    EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    c->ClearAllBlocks();
    Seconds(0.5f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(c->rawNumbers[3]->Value(), 0);
}

TEST_F(Make10Test, ABarLetGoWhileABombGoesOffWaitsForIt) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{3, 3}, 2}, {{3, 4}, 1}});
    GiveFigure(c, 0, 0, 0, {4});
    PlayerProgress::Current().SetDiamons(500);
    c->OnBoosterSelected(*Offer(c, BoosterType::Explosion));
    Frames(2);
    Tap(PixelOf(c->emptyBlocks.at({3, 3})->gameObject()));
    Frames(2);
    // If the bomb had already finished, the refused drop below would prove nothing.
    ASSERT_TRUE(c->isProcessingBooster);
    Drop(c, 0, {0, 0});
    EXPECT_FALSE(c->field.at({0, 0}));
    // The refused bar keeps its block, so the same drop can be repeated once the bomb is done.
    EXPECT_EQ(c->figureControllers[0]->blocks.size(), 1u);
    Seconds(1.5f);
    EXPECT_FALSE(c->isProcessingBooster);
    EXPECT_EQ(Bricks(c), 0);
    Drop(c, 0, {0, 0});
    EXPECT_EQ(At(c, {0, 0}), 4);
}
