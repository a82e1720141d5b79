// The common execution: what is charged when, what is reported, and the timings of the
// explosion. Targets are handed in directly; the row tests tap through the screen.
#include "BoosterFixture.h"
#include "engine/Canvas.h"
#include "progress/GameState.h"

namespace {
// Hands targets straight to the board's targeting and checks what a booster costs, what it reports
// and which bricks it leaves. SetUp gives each test a fresh 5 x 5 board and 1000 diamonds; Select
// then arms a preset and raises its targets, and OnClickHighlightedTarget runs it. The proceeded
// event fills `reports` through the fixture's subscription, while the test board counts
// completions, starts and clears. Effects that last are followed by advancing the engine's time
// with Seconds, so a check placed before such a call sees what happened within the tap itself.
class BoosterExecutionTest : public BoosterTest {
  protected:
    void SetUp() override {
        BoosterTest::SetUp();
        MakeBoard();
        Frames(1);  // the board's first frame: its state exists
        // A round sum, so the balance shows the charge directly: a price of 150 leaves 850, the
        // default price of 100 leaves 900.
        SetDiamons(1000);
    }
    // Both steps are needed before a tap counts: Arm makes the preset the controller's current
    // one, and the highlight puts the board into targeting. Neither looks at the balance, so a
    // test can also select a booster it cannot pay for.
    void Select(BoosterType type, int price = 100) {
        Arm(type, price);
        board->HighlightBoosterTarget(type, true);
    }
};

// Charge, report and the loss of the brick come with the tap; the completion follows once the
// effect has ended. In between, isProcessingBooster stays set and a further tap must change
// nothing.
TEST_F(BoosterExecutionTest, ChargesOncePerActionAndIgnoresTapsWhileItRuns) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 4, 8, 0, 0},
    });
    Select(BoosterType::ClearBlock, 150);
    board->OnClickHighlightedTarget(board->field(0, 0).Get());
    EXPECT_EQ(Diamons(), 850);
    EXPECT_TRUE(board->isProcessingBooster);
    EXPECT_FALSE(board->field(0, 0));

    board->isBoosterSelected = true;  // even a target still raised
    // With the selection flag set by hand, a refusal here cannot come from the targeting having
    // ended; it has to come from the booster that is still running.
    board->OnClickHighlightedTarget(board->field(1, 0).Get());
    EXPECT_EQ(Diamons(), 850);
    EXPECT_TRUE(board->field(1, 0)) << "the second tap changed the board";
    // Still a single entry: the ignored tap does not even report a failure.
    EXPECT_EQ(reports, (std::vector<bool>{true}));

    Seconds(0.4f);
    EXPECT_EQ(board->completions, 1);
    EXPECT_FALSE(board->isProcessingBooster);
}

TEST_F(BoosterExecutionTest, TapsOutsideTargetingAreIgnored) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0},
    });
    // Arm without HighlightBoosterTarget: a preset is current, but the board is not targeting.
    Arm(BoosterType::ClearBlock, 100);
    board->OnClickHighlightedTarget(board->field(0, 0).Get());
    EXPECT_TRUE(board->field(0, 0));
    EXPECT_EQ(Diamons(), 1000);
    // An ignored tap is silent. A tap that is accepted but cannot run reports false instead, as
    // the next test shows.
    EXPECT_TRUE(reports.empty());
}

// Each case selects a booster the player could pay for and hands it a target it cannot act on. All
// cases share one board and one figure, so the checks at the end of the loop also prove that the
// next case starts from an unchanged state.
TEST_F(BoosterExecutionTest, ATargetThatRunsNothingCostsNothingAndReportsFailure) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0},
    });
    FigureController* figure = Figure(2);
    FigureController* emptyFigure = Figure(0);
    Frames(1);
    struct Case {
        BoosterType type;
        Component* target;
        const char* why;
    };
    // What counts is the object handed in, not its position: the first case passes the background
    // cell under the brick at (0, 0) and still fails. The last one passes a real block, but one
    // that belongs to the tray figure.
    const Case cases[] = {
        {BoosterType::ClearBlock, CellAt({0, 0}), "a background cell is not a brick"},
        {BoosterType::ClearNumber, CellAt({2, 2}), "a background cell is not a brick"},
        {BoosterType::ClearBlock, figure, "a figure is not a brick"},
        {BoosterType::Explosion, figure, "a figure is not a cell"},
        {BoosterType::ClearHorizontalLine, nullptr, "no target"},
        {BoosterType::RemoveFigure, board->field(0, 0).Get(), "a brick is not a figure"},
        {BoosterType::RemoveFigure, emptyFigure, "an empty figure has nothing to remove"},
        {BoosterType::Swap, board->field(0, 0).Get(), "swapping is the game's own"},
        {BoosterType::ClearBlock, figure->blocks[0].Get(), "a tray block is not on the board"},
    };
    for (const Case& c : cases) {
        // Reports pile up over the whole test, so they are cleared to let each case expect exactly
        // one false.
        reports.clear();
        Select(c.type);
        board->OnClickHighlightedTarget(c.target);
        EXPECT_EQ(Diamons(), 1000) << c.why;
        EXPECT_EQ(reports, (std::vector<bool>{false})) << c.why;
        EXPECT_FALSE(board->isProcessingBooster) << c.why;
        EXPECT_TRUE(board->field(0, 0)) << c.why;
        EXPECT_EQ(figure->blocks.size(), 2u) << c.why;
    }
    // A refused target is reported but never completed, so the count is still zero after all the
    // cases.
    EXPECT_EQ(board->completions, 0);
}

TEST_F(BoosterExecutionTest, UnaffordableAtTheTapRunsNothing) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0},
    });
    // One diamond more than the balance. Arm does not compare the two, so the price has to be
    // checked again when the target is tapped.
    Select(BoosterType::ClearBlock, 1001);
    board->OnClickHighlightedTarget(board->field(0, 0).Get());
    EXPECT_EQ(Diamons(), 1000);
    EXPECT_TRUE(board->field(0, 0));
    EXPECT_EQ(reports, (std::vector<bool>{false}));
}

TEST_F(BoosterExecutionTest, ExplosionTimings) {
    // Twelve bricks: the 3 x 3 block around (1, 1) and three more in column 3, just out of reach.
    // The counts below follow from that: 12 - 1 = 11 once the centre is gone, 11 - 8 = 3 once the
    // ring is.
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {7, 7, 7, 7, 0},
        {7, 7, 7, 7, 0},
        {7, 7, 7, 7, 0},
    });
    Select(BoosterType::Explosion);
    // The explosion is aimed with a background cell, although a brick lies on it.
    board->OnClickHighlightedTarget(CellAt({1, 1}));
    EXPECT_FALSE(board->field(1, 1)) << "the centre leaves at once";
    EXPECT_EQ(Bricks(), 11);
    Seconds(0.2f);
    EXPECT_EQ(Bricks(), 11) << "the ring waits a quarter of a second";
    // 0.35 s after the tap, past the quarter second the ring waits.
    Seconds(0.15f);
    EXPECT_EQ(Bricks(), 3) << "the 3 x 3 block is gone, column 3 stays";
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(board->field(3, y));
    Seconds(0.6f);
    EXPECT_EQ(board->completions, 0) << "at 0.95 s the effect is still there";
    // 1.05 s after the tap. Together with the check at 0.95 s this pins the end of the effect to a
    // window of a tenth of a second.
    Seconds(0.1f);
    EXPECT_EQ(board->completions, 1);
    EXPECT_FALSE(board->isProcessingBooster);
    EXPECT_EQ(Diamons(), 900);
}

// Five of the eight cells around (4, 4) lie outside the field and must be skipped, which leaves 25
// - 1 - 3 = 21 bricks.
TEST_F(BoosterExecutionTest, ExplosionInACornerTakesItsThreeNeighbours) {
    Fill({
        {5, 5, 5, 5, 5},
        {5, 5, 5, 5, 5},
        {5, 5, 5, 5, 5},
        {5, 5, 5, 5, 5},
        {5, 5, 5, 5, 5},
    });
    Select(BoosterType::Explosion);
    // The target here is the brick itself; the explosion accepts it as well as a background cell.
    board->OnClickHighlightedTarget(board->field(4, 4).Get());
    Seconds(1.2f);
    EXPECT_EQ(Bricks(), 21);
    for (Cell c : {Cell{4, 4}, Cell{3, 4}, Cell{4, 3}, Cell{3, 3}}) EXPECT_FALSE(board->field.at(c));
}

TEST_F(BoosterExecutionTest, ClearingAnEmptyRowIsPaidAndCompletesAtOnce) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 2, 0, 0, 0},
    });
    Select(BoosterType::ClearHorizontalLine);
    // Rows count from the bottom, so y = 2 is empty and both bricks lie in row 0. The cell is a
    // valid target, so the booster is charged even though it finds nothing to clear. No time is
    // advanced before the checks: with no effect to wait for, the completion comes within the tap.
    board->OnClickHighlightedTarget(CellAt({3, 2}));
    EXPECT_EQ(board->completions, 1);
    EXPECT_FALSE(board->isProcessingBooster);
    EXPECT_EQ(Diamons(), 900);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(Bricks(), 2);
}

TEST_F(BoosterExecutionTest, ClearNumberReadsTheNumberOfTheTappedCell) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {4, 0, 4, 0, 0},
        {2, 4, 2, 0, 0},
    });
    Select(BoosterType::ClearNumber);
    // (1, 0) is the middle of the bottom row and holds a 4. The other fours at (0, 1) and (2, 1)
    // go with it, 5 - 3 = 2, and the twos on either side of it stay.
    board->OnClickHighlightedTarget(board->field(1, 0).Get());
    EXPECT_EQ(Bricks(), 2);
    EXPECT_EQ(board->field(0, 0)->Number(), 2);
    EXPECT_EQ(board->field(2, 0)->Number(), 2);
}

TEST_F(BoosterExecutionTest, RemoveFigureEndsWithinTheTap) {
    FigureController* figure = Figure(3);
    Frames(1);
    Select(BoosterType::RemoveFigure, 120);
    // The figure itself is the target, not one of its blocks. Nothing is left to animate, so the
    // processing flag is already down again without any time passing.
    board->OnClickHighlightedTarget(figure);
    EXPECT_TRUE(figure->blocks.empty());
    EXPECT_EQ(board->figuresRemoved, 1);
    EXPECT_FALSE(board->isProcessingBooster);
    EXPECT_EQ(Diamons(), 880);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

TEST_F(BoosterExecutionTest, UndoWithoutASnapshotRestartsUnchangedAndCostsNothing) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {2, 4, 0, 0, 0},
    });
    board->gameState->SetScore(40);
    // The board may have been started before, so the restart is measured as a difference.
    const int startsBefore = board->starts;
    Select(BoosterType::Undo);
    board->OnClickHighlightedTarget(CellAt({0, 3}));
    EXPECT_EQ(Diamons(), 1000);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(board->starts, startsBefore + 1) << "the board was rebuilt from its state";
    EXPECT_EQ(board->clears, 1);
    // StartGame of the test board only counts its calls. The clearing therefore shows as an empty
    // field, where a real game would set up its bricks again from the state.
    EXPECT_EQ(Bricks(), 0) << "the old bricks went; the state rebuilds them";
    EXPECT_EQ(board->gameState->Score(), 40);
    EXPECT_FALSE(board->isProcessingBooster);
    // The key is the name of the board's object. SaveGame of the test board does nothing, so the
    // text cannot have been written there.
    EXPECT_EQ(Prefs::GetString("Get11Blocks"), board->gameState->ToJsonText()) << "the state was saved";
}

TEST_F(BoosterExecutionTest, UndoWithASnapshotIsPaidAndRestoresIt) {
    board->gameState->SetScore(10);
    // Takes the snapshot with a score of 10; the 90 set afterwards is what the undo has to throw
    // away.
    board->AddGameState();
    board->gameState->SetScore(90);
    Select(BoosterType::Undo);
    board->OnClickHighlightedTarget(CellAt({0, 0}));
    EXPECT_EQ(Diamons(), 900);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_EQ(board->gameState->Score(), 10);
    // The snapshot is used up, so a second undo would find none.
    EXPECT_TRUE(board->gameState->FieldSaves().empty());
}

TEST_F(BoosterExecutionTest, HighlightRaisesTheTargetsOfTheType) {
    NumberedBrick* brick = Brick({2, 2});
    GameObject* field = board->fieldTransform.Get();
    struct Case {
        BoosterType type;
        bool field, bricks;
    };
    // Boosters aimed at a position raise the whole field, those aimed at a brick raise the bricks
    // alone. Removing a figure raises neither.
    const Case cases[] = {
        {BoosterType::Undo, true, false},
        {BoosterType::Explosion, true, false},
        {BoosterType::ClearHorizontalLine, true, false},
        {BoosterType::ClearVerticalLine, true, false},
        {BoosterType::ClearBlock, false, true},
        {BoosterType::ClearNumber, false, true},
        {BoosterType::Swap, false, true},
        {BoosterType::RemoveFigure, false, false},
    };
    // Raised means an own canvas that overrides the sorting with order 3. A canvas left behind
    // with the override switched off counts as lowered.
    auto raised = [](GameObject* go) {
        const Canvas* canvas = go->GetComponent<Canvas>();
        return canvas && canvas->overrideSorting && canvas->sortingOrder == 3;
    };
    for (const Case& c : cases) {
        board->HighlightBoosterTarget(c.type, true);
        EXPECT_TRUE(board->isBoosterSelected);
        EXPECT_EQ(board->boosterType, c.type);
        EXPECT_EQ(raised(field), c.field) << BoosterTypeName(c.type);
        EXPECT_EQ(raised(brick->gameObject()), c.bricks) << BoosterTypeName(c.type);
        // The same field and brick go through all the types, so a target that stayed raised would
        // also spoil the next case.
        board->HighlightBoosterTarget(c.type, false);
        EXPECT_FALSE(board->isBoosterSelected);
        EXPECT_FALSE(raised(field) || raised(brick->gameObject())) << BoosterTypeName(c.type);
    }
}
}  // namespace
