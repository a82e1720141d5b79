/*
 * Plays Make10 on a live 6 by 6 board: a test sets bricks and bars, drops a bar as a finger would,
 * lets time pass and looks at the board, counters, score, diamonds and save. A row or column that
 * sums to exactly ten merges into the dropped brick, and a merge can bring another line to ten and
 * so start a chain. Drops are refused while a chain runs, so the tests wait it out before the next
 * one. Saving and resuming go through Prefs, with PlayerProgress reset so that the next board
 * reads them afresh.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "Make10Fixture.h"
#include "engine/Time.h"
#include "games/make10/FiguresMake10.h"
#include "shell/EventManager.h"
#include "vfx/InformationPopup.h"

namespace {
// Counters sit in vectors indexed by the cell's coordinate, so y must be 0 to 5; nothing checks
// the range here.
const NumberCounter& Row(const GameController_Make10* c, int y) {
    return *c->rawNumbers[size_t(y)];
}
const NumberCounter& Column(const GameController_Make10* c, int x) {
    return *c->columnNumbers[size_t(x)];
}
// Lit when a line's sum has passed ten, as with 3 + 4 + 4 = 11.
bool Over(const NumberCounter& n) {
    return n.highlightedBG->activeSelf();
}
// Lit when a line's sum is exactly ten, so it is off for 8 and for 11.
bool AtTarget(const NumberCounter& n) {
    return n.targetBG->activeSelf();
}
// The text of the combo popup on the board, "" when none is showing.
std::string ComboText(GameController_Make10* c) {
    // Stops at the first active child with an InformationPopup; inactive ones are passed over.
    for (const auto& child : c->gameObject()->children())
        if (auto* info = child->GetComponent<InformationPopup>(); info && child->activeInHierarchy())
            return info->contentText->text;
    return "";
}
}  // namespace

TEST_F(Make10Test, ANewGameDealsThreeBarsThatStayUnderTenCountsAPlayAndSaves) {
    for (int round = 0; round < 6; ++round) {
        Random::Seed(200 + round);
        // Without the wipe the next StartBoard would find the last round's save and resume it. The
        // progress held in memory has to go as well.
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_Make10* c = StartBoard();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->figureControllers.size(), 3u);
        EXPECT_EQ(c->rawNumbers.size(), 6u);
        EXPECT_EQ(c->columnNumbers.size(), 6u);
        for (size_t i = 0; i < 3; ++i) {
            const FigureController* f = c->figureControllers[i].Get();
            ASSERT_TRUE(FiguresMake10::IsValidIndex(c->figuresArray[i]));
            EXPECT_EQ(int(f->blocks.size()), FiguresMake10::BlockCount(c->figuresArray[i]));
            const std::vector<int> n = Numbers(f);
            // A bar summing to 9 at most cannot make ten by itself on an empty board.
            EXPECT_LE(std::accumulate(n.begin(), n.end(), 0), 9);
            EXPECT_FLOAT_EQ(f->transform().localRotation, c->figureRotationsArray[i]);
        }
        // Brick numbers are positive, so a sum of 0 means that both counters are 0.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(c, i).Value() + Column(c, i).Value(), 0);
        EXPECT_EQ(c->gameState->PlayCount(), 1);
        GameStateMake10 stored;
        ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10", ""), nullptr));
        EXPECT_EQ(stored.GetFigures(), c->figuresArray);
        EXPECT_EQ(stored.GetFiguresIndexes()[0].State, Numbers(c->figureControllers[0].Get()));
        DestroyImmediate(c->gameObject());
    }
}

TEST_F(Make10Test, ADropWithoutAMergeScoresAPointPerBlockShowsTheSumsAndDealsTheSlotAgain) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 0}, 2}});
    // Slot 1, figure 2 (three blocks), no turn, then the numbers along the bar. Dropped at {1, 0}
    // it fills {1, 0}, {2, 0} and {3, 0}.
    GiveFigure(c, 1, 2, 0, {1, 2, 3});
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });

    Drop(c, 1, {1, 0});
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(SoundPlaying(c, SoundId::Landing));
    // One point for each block, not the sum of its numbers, which would be 6.
    EXPECT_EQ(c->gameState->Score(), 3);
    // Packs the three cells into one number, so that one check covers the order 1, 2, 3.
    EXPECT_EQ(At(c, {1, 0}) * 100 + At(c, {2, 0}) * 10 + At(c, {3, 0}), 123);
    EXPECT_EQ(Row(c, 0).Value(), 8);
    EXPECT_EQ(Column(c, 3).Value(), 3);
    EXPECT_FALSE(Over(Row(c, 0)) || AtTarget(Row(c, 0)));
    // The slot has a new bar, and the board and tray are saved.
    Seconds(0.5f);
    EXPECT_FALSE(c->figureControllers[1]->blocks.empty());
    EXPECT_TRUE(FiguresMake10::IsValidIndex(c->figuresArray[1]));
    GameStateMake10 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Make10", ""), nullptr));
    // The stored field runs column by column, at x * 6 + y. Index 12 is therefore cell {2, 0},
    // which holds the bar's middle block, a 2.
    EXPECT_EQ(stored.GetField()[size_t(2 * 6 + 0)], 2);
    EXPECT_EQ(stored.Score(), 3);
    EXPECT_EQ(stored.GetFiguresIndexes()[1].State, Numbers(c->figureControllers[1].Get()));
}

TEST_F(Make10Test, ARowOfThreeFourThreeWithGapsSlidesIntoTheDroppedBrickAndVanishes) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 2}, 3}, {{3, 2}, 4}});
    GiveFigure(c, 0, 0, 0, {3});
    const int diamonds = PlayerProgress::Current().Diamons();

    Drop(c, 0, {5, 2});
    // The counter flashes at ten while the line merges into the dropped brick.
    EXPECT_EQ(Row(c, 2).Value(), 10);
    EXPECT_TRUE(AtTarget(Row(c, 2)));
    EXPECT_TRUE(c->isAnimating);
    GameObject* ten = c->fieldTransform->Find("Block 10");
    ASSERT_NE(ten, nullptr);  // the anchor already shows its ten
    // A Ref turns false once its object is destroyed, which lets the test ask about the anchor
    // after the merge.
    const Ref<NumberedBrick> anchor(ten->GetComponent<NumberedBrick>());
    // The cell is freed as the merge starts, while the brick's object is still sliding.
    EXPECT_FALSE(c->field.at({0, 2}));
    Seconds(0.15f);
    // Both others are on their way, their numbers hidden.
    int sliding = 0;
    // The anchor is left out by identity; the other two bricks of the line are recognised by their
    // hidden labels.
    for (const auto& child : c->fieldTransform->children())
        if (auto* b = child->GetComponent<NumberedBrick>();
            b && b != anchor.Get() && !b->label->gameObject()->activeSelf())
            ++sliding;
    EXPECT_EQ(sliding, 2);

    Seconds(1.2f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_FALSE(anchor);
    // 1 point for the dropped block and 10 for the merge.
    EXPECT_EQ(c->gameState->Score(), 11);
    EXPECT_EQ(Row(c, 2).Value(), 0);
    EXPECT_FALSE(c->isAnimating);
    EXPECT_FALSE(c->figureControllers[0]->blocks.empty());  // dealt again after the chain
    // Leaves time for a reward or popup to turn up late before checking that there is none.
    Seconds(2);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), diamonds);  // one merge is no combo
    EXPECT_EQ(ComboText(c), "");
}

TEST_F(Make10Test, ARowOfElevenStaysAndItsCounterLightsUp) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 2}, 3}, {{3, 2}, 4}});
    GiveFigure(c, 0, 0, 0, {4});
    Drop(c, 0, {5, 2});
    Seconds(1);
    EXPECT_EQ(Bricks(c), 3);
    EXPECT_EQ(Row(c, 2).Value(), 11);
    EXPECT_TRUE(Over(Row(c, 2)));
    EXPECT_FALSE(AtTarget(Row(c, 2)));
    EXPECT_FALSE(Over(Column(c, 5)));
    // Only the dropped block scores.
    EXPECT_EQ(c->gameState->Score(), 1);
}

TEST_F(Make10Test, ABrickThatCompletesItsRowAndItsColumnMergesBothInOneMerge) {
    GameController_Make10* c = StartBoard();
    // The dropped 3 makes 1 + 3 + 6 = 10 in row 0 and 3 + 5 + 2 = 10 in column 2.
    Deal(c, {{{0, 0}, 1}, {{4, 0}, 6}, {{2, 1}, 5}, {{2, 2}, 2}});
    GiveFigure(c, 2, 0, 0, {3});
    const int diamonds = PlayerProgress::Current().Diamons();
    Drop(c, 2, {2, 0});
    Seconds(1.5f);
    EXPECT_EQ(Bricks(c), 0);
    // Both lines together pay a single 10, plus 1 for the drop; two merges would have made 21.
    EXPECT_EQ(c->gameState->Score(), 11);
    Seconds(2);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), diamonds);
}

TEST_F(Make10Test, AMergeThatBringsAnotherLineToTenChainsAQuarterSecondLaterAndPaysTheCombo) {
    GameController_Make10* c = StartBoard();
    // Row 0 makes ten with the dropped 5; column 1 (3 + 4 + 6) makes ten once the 3 is gone.
    Deal(c, {{{0, 0}, 2}, {{1, 0}, 3}, {{1, 1}, 4}, {{1, 2}, 6}});
    GiveFigure(c, 1, 0, 0, {5});
    const int diamonds = PlayerProgress::Current().Diamons();
    Drop(c, 1, {2, 0});

    // Each time is taken at the first frame its condition holds; -1 means not seen yet.
    float firstMerged = -1, secondBegun = -1, chainEnded = -1, paid = -1;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Frames(1);
        const float now = Time::time;
        if (firstMerged < 0 && c->gameState->Score() == 11) firstMerged = now;
        // Cell {1, 1} takes part only in the column's merge, so its emptying marks the start of
        // the second merge.
        if (secondBegun < 0 && !c->field.at({1, 1})) secondBegun = now;
        // The score goes 1, 11, 21: the drop, then ten for each of the two merges.
        if (chainEnded < 0 && c->gameState->Score() == 21 && !c->isAnimating) {
            chainEnded = now;
            EXPECT_EQ(ComboText(c), "Combo X2\nCool!");
        }
        if (paid < 0 && PlayerProgress::Current().Diamons() == diamonds + 2) paid = now;
    }
    ASSERT_GT(firstMerged, 0);
    ASSERT_GT(chainEnded, 0);
    EXPECT_NEAR(secondBegun - firstMerged, 0.25f, 0.03f);
    // Exact equality of floats is right here, because both are copies of the same frame's
    // Time::time.
    EXPECT_EQ(paid, chainEnded) << "the combo is paid with the chain's end, before it is shown";
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), diamonds + 2);
}

TEST_F(Make10Test, ABrickWithNoFreeWayToTheAnchorVanishesWhereItIs) {
    GameController_Make10* c = StartBoard();
    // The 4 in the corner has a 1 on each of its two open sides, so no path leads out to the 6.
    Deal(c, {{{0, 0}, 4}, {{1, 0}, 1}, {{0, 1}, 1}, {{3, 3}, 6}});
    Ref<NumberedBrick> walled = c->field.at({0, 0});
    const Vec2 home = walled->transform().anchoredPosition;
    int done = 0;
    // Merge is called directly because the two cells share no line and no drop could bring this
    // about. Hence the score of 10 below, with no point for a drop.
    c->Merge({3, 3}, {{0, 0}, {3, 3}}, [&] { ++done; });
    Frames(1);
    // Destruction may be finished or still pending after one frame; if the brick is still there,
    // it must not have moved.
    EXPECT_TRUE(!walled || walled->gameObject()->IsDestroyPending());
    if (walled) {
        EXPECT_EQ(walled->transform().anchoredPosition, home);
    }
    Seconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c->gameState->Score(), 10);
    EXPECT_EQ(Bricks(c), 2);  // the walls stay
}

TEST_F(Make10Test, AGameSavedWithTwoBarsLeftComesBackWithTheSameBarsTurnsAndNumbers) {
    GameController_Make10* c = StartBoard();
    GiveFigure(c, 0, 2, 90, {1, 2, 3});
    EmptySlot(c, 1);
    GiveFigure(c, 2, 1, 180, {5, 4});
    Deal(c, {{{1, 1}, 3}, {{2, 4}, 6}});
    c->gameState->SetScore(17);
    c->SaveGame();
    DestroyImmediate(c->gameObject());
    PlayerProgress::ResetCurrent();  // the app starts again and reads the preferences

    c = StartBoard();
    // An emptied slot is stored as -1 and stays empty on resuming, as the tray still has other
    // bars.
    EXPECT_EQ(c->figuresArray, (std::vector<int>{2, -1, 1}));
    EXPECT_EQ(Numbers(c->figureControllers[0].Get()), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(c->figureControllers[1]->blocks.empty());
    EXPECT_EQ(Numbers(c->figureControllers[2].Get()), (std::vector<int>{5, 4}));
    EXPECT_FLOAT_EQ(c->figureControllers[0]->transform().localRotation, 90);
    EXPECT_FLOAT_EQ(c->figureControllers[2]->transform().localRotation, 180);
    EXPECT_EQ(c->gameState->Score(), 17);
    EXPECT_EQ(At(c, {1, 1}), 3);
    EXPECT_EQ(At(c, {2, 4}), 6);
    EXPECT_EQ(Row(c, 1).Value(), 3);
    EXPECT_EQ(Column(c, 2).Value(), 6);
}

TEST_F(Make10Test, StoredTraysThatCannotBeUsedAsTheyAreAreMended) {
    // The faults are a figure index of 7, which is not in the catalogue, an empty tray, numbers 0,
    // 11 and -3 with one list missing, and a tray of two slots. The first three keep the game
    // going; only the wrong size resets the score.
    struct Case {
        const char* what;
        std::vector<int> figures;
        std::vector<FigureState> states;
        bool resumes;              // score kept
        std::vector<bool> filled;  // which slots hold a bar afterwards
    } cases[] = {
        {"a bar the catalogue lacks leaves its slot empty",
         {1, 7, 0},
         {{{2, 3}}, {{1}}, {{4}}},
         true,
         {true, false, true}},
        {"an empty tray is dealt again", {-1, -1, -1}, {{}, {}, {}}, true, {true, true, true}},
        {"numbers no brick can have are drawn again",
         {1, 0, 0},
         {{{0, 11}}, {{-3}}, {}},
         true,
         {true, true, true}},
        {"a tray of the wrong size starts a new game", {1, 0}, {{{2, 3}}, {{1}}}, false, {true, true, true}},
    };
    for (const Case& k : cases) {
        GameStateMake10 stored;
        std::vector<int64_t> field(36, 0);
        field[0] = 4;
        stored.SetField(field);
        stored.SetScore(33);
        stored.SetFigures(k.figures, k.states, std::vector<float>(k.figures.size(), 90.f));
        Prefs::DeleteAll();
        Prefs::SetString("Make10", stored.ToJsonText());
        PlayerProgress::ResetCurrent();

        GameController_Make10* board = StartBoard();
        EXPECT_EQ(board->gameState->Score(), k.resumes ? 33 : 0) << k.what;
        // The brick is expected in each case, also where the score starts again at 0.
        EXPECT_EQ(At(board, {0, 0}), 4) << k.what;
        for (size_t i = 0; i < 3; ++i) {
            const FigureController* f = board->figureControllers[i].Get();
            EXPECT_EQ(!f->blocks.empty(), k.filled[i]) << k.what << " slot " << i;
            for (int n : Numbers(f)) {
                // Brick numbers in a bar lie between 1 and 6, whether they were kept or drawn
                // again.
                EXPECT_GE(n, 1) << k.what;
                EXPECT_LE(n, 6) << k.what;
            }
        }
        DestroyImmediate(board->gameObject());
    }
}

TEST_F(Make10Test, ADropPartlyOffTheBoardIsRefusedWithMoveBackAndChangesNothing) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 0}, 1}});
    GiveFigure(c, 2, 2, 0, {1, 1, 1});
    // Saves now so that the comparison below has a text that already matches this board and tray.
    c->SaveGame();
    const std::string saved = Prefs::GetString("Make10", "");
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });

    // The bar would need columns 4, 5 and 6, and the last column is 5. At {3, 3} below it takes 3,
    // 4 and 5.
    Drop(c, 2, {4, 3});  // the last block would hang over the right edge
    Seconds(0.5f);
    EXPECT_EQ(drops, 0);
    EXPECT_TRUE(SoundPlaying(c, SoundId::MoveBack));
    EXPECT_EQ(c->figureControllers[2]->blocks.size(), 3u);
    EXPECT_EQ(Bricks(c), 1);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(Prefs::GetString("Make10", ""), saved);
    // Home again, and it goes on the board where it fits.
    EXPECT_NEAR(c->figureControllers[2]->transform().anchoredPosition.x,
                c->figureControllers[2]->CachedPosition().x, 0.01f);
    Drop(c, 2, {3, 3});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(Bricks(c), 4);
}

TEST_F(Make10Test, ABarLetGoWhileAChainRunsGlidesBackSilently) {
    GameController_Make10* c = StartBoard();
    Deal(c, {{{0, 2}, 3}, {{3, 2}, 4}});
    GiveFigure(c, 0, 0, 0, {3});
    GiveFigure(c, 1, 0, 0, {1});
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });
    Drop(c, 0, {5, 2});
    ASSERT_TRUE(c->isAnimating);

    // The bar hangs over a free cell where it would fit, so only the running chain can refuse it.
    // The chain must still be running at release, hence the second ASSERT.
    const Vec2 finger = HoldFigureOver(*c, *c->figureControllers[1], {2, 5});
    ASSERT_TRUE(c->isAnimating);
    Send(PlatformEvent::Type::PointerUp, finger);
    EXPECT_EQ(drops, 1);
    // Unlike a drop that does not fit, this one gives no sound.
    EXPECT_FALSE(SoundPlaying(c, SoundId::MoveBack));
    EXPECT_EQ(c->figureControllers[1]->blocks.size(), 1u);
    EXPECT_FALSE(c->field.at({2, 5}));
    Seconds(1.5f);
    // Once the chain is over the same bar goes down.
    Drop(c, 1, {2, 5});
    EXPECT_EQ(drops, 2);
    EXPECT_EQ(At(c, {2, 5}), 1);
}

TEST_F(Make10Test, RestartDuringAChainDealsAFreshGameAndDropsWhatTheChainLeftPending) {
    GameController_Make10* c = StartBoard();
    // The 6 at {4, 4} is not part of the merge, so the restart itself has to remove it.
    Deal(c, {{{0, 2}, 3}, {{3, 2}, 4}, {{4, 4}, 6}});
    GiveFigure(c, 0, 0, 0, {3});
    Drop(c, 0, {5, 2});
    ASSERT_TRUE(c->isAnimating);
    const int64_t best = c->gameState->TopScore();

    EventManager::Call_RestartGame();
    // Longer than the merge takes to finish, so a step left over from the old chain would have
    // shown in the score or on the board by now.
    Seconds(1.5f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), best);
    EXPECT_FALSE(c->isAnimating);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(c, i).Value() + Column(c, i).Value(), 0) << i;
    for (const auto& f : c->figureControllers) EXPECT_FALSE(f->blocks.empty());
    // Only the 36 background cells are left under the board rectangle.
    int objects = 0;
    // Objects waiting to be destroyed are still listed as children, so they are not counted.
    for (const auto& child : c->fieldTransform->children())
        if (!child->IsDestroyPending()) ++objects;
    EXPECT_EQ(objects, 36);
    // One play for the first deal and one for the restart.
    EXPECT_EQ(c->gameState->PlayCount(), 2);
    EXPECT_EQ(c->RunningCoroutines(), 0) << "the old chain's routine is over";
}
