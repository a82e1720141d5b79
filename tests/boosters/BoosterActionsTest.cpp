// The stateless actions on a board grid: what leaves the grid, when, and that each completion
// arrives exactly once, after the last animation or at once when there is nothing to do.
#include "BoosterFixture.h"
#include "boosters/ClearBlock.h"
#include "boosters/ClearHorizontalLines.h"
#include "boosters/ClearNumber.h"
#include "boosters/ClearVerticalLines.h"
#include "boosters/Explosion.h"
#include "boosters/RemoveFigure.h"
#include "boosters/SwapBlocks.h"
#include "boosters/Undo.h"

namespace {
using Rows = std::vector<std::vector<int64_t>>;

class BoosterActions : public BoosterTest {
  protected:
    void SetUp() override {
        BoosterTest::SetUp();
        MakeBoard();
    }
    // Counts instead of setting a flag, so a completion that arrives twice shows up as 2.
    BoostersHelper::Callback Counter() {
        return [this] { ++done; };
    }
    int done = 0;
};

TEST_F(BoosterActions, ClearNumberTakesOnlyThatNumberAndCompletesAfterTheLast) {
    Fill({
        {2, 4, 0, 0, 2},
        {0, 2, 8, 0, 0},
        {4, 4, 2, 0, 8},
        {0, 0, 0, 0, 0},
        {2, 8, 4, 2, 4},
    });
    // Collected before the action, since the grid lets go of these bricks at once and could not
    // name them afterwards.
    std::vector<Ref<NumberedBrick>> twos;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (board->field(x, y) && board->field(x, y)->Number() == 2) twos.push_back(board->field(x, y));

    // The cells empty during the call, while the brick objects live on until their animation ends.
    // That is why the grid and the completion are checked at different times.
    ClearNumber::Execute(board->field, 2, Counter());
    EXPECT_EQ(Numbers(), (Rows{
                             {0, 4, 0, 0, 0},
                             {0, 0, 8, 0, 0},
                             {4, 4, 0, 0, 8},
                             {0, 0, 0, 0, 0},
                             {0, 8, 4, 0, 4},
                         }));
    EXPECT_EQ(done, 0) << "the bricks are still fading";
    Seconds(0.4f);
    EXPECT_EQ(done, 1);
    Frames(1);
    for (const auto& b : twos) EXPECT_FALSE(b) << "every 2 is gone";
    // The board began with 14 bricks, six of them with the number 2, so 14 - 6 = 8 remain.
    EXPECT_EQ(Bricks(), 8);
    // The extra second would reveal a second completion arriving late.
    Seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(BoosterActions, NothingToDestroyCompletesAtOnceAndOnce) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {4, 4, 4, 0, 4},
        {4, 0, 4, 4, 4},
    });
    const Rows before = Numbers();
    const std::vector<std::function<void()>> actions = {
        [&] { ClearHorizontalLines::Execute(board->field, 4, 1, Counter()); },  // empty top row
        [&] { ClearNumber::Execute(board->field, 16, Counter()); },
        [&] {
            ClearBlock::Execute(board->field, {3, 1}, Counter());
        },  // empty cell
        [&] {
            ClearBlock::Execute(board->field, {9, 9}, Counter());
        },  // off the board
        [&] { ClearHorizontalLines::Execute(board->field, 7, 2, Counter()); },
        [&] {
            // The first two cells are on the board but empty, and (-1, 3) lies outside it, so no
            // brick is left to destroy.
            Explosion::Execute(board->field, {{0, 4}, {1, 4}, {-1, 3}}, Counter());
        },
        [&] {
            SwapBlocks::Execute(board->field, {0, 0}, {1, 0}, {0, 0}, {0, 0}, Counter());
        },  // (1, 0) is empty
        [&] {
            // Both cells are the same and hold a brick; swapping it with itself counts as nothing
            // to do.
            SwapBlocks::Execute(board->field, {0, 0}, {0, 0}, {0, 0}, {0, 0}, Counter());
        },
    };
    // The count is read before any time passes, which proves that the completion ran inside the
    // call.
    for (size_t i = 0; i < actions.size(); ++i) {
        done = 0;
        actions[i]();
        EXPECT_EQ(done, 1) << "action " << i;
        EXPECT_EQ(Numbers(), before) << "action " << i;
    }
    // Waits longer than the animations in these tests, so a late change to the grid would show.
    Seconds(1.5f);
    EXPECT_EQ(Numbers(), before);
}

TEST_F(BoosterActions, LinesTakeTheirCellsOnly) {
    struct Case {
        bool horizontal;
        int start, count;
        Rows expected;
    };
    // All 25 numbers differ, so a wrongly cleared or moved cell cannot go unnoticed.
    const Rows full = {
        {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}, {21, 22, 23, 24, 25},
    };
    // Row 0 is the last one written, and column 0 the leftmost. Rows 3 and 4 are therefore the two
    // at the top. The last case asks for columns 4, 5 and 6, of which only 4 exists, so it must
    // end like the case before it.
    const Case cases[] = {
        {true,
         0,
         1,
         {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}, {0, 0, 0, 0, 0}}},
        {true,
         3,
         2,
         {{0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0},
          {11, 12, 13, 14, 15},
          {16, 17, 18, 19, 20},
          {21, 22, 23, 24, 25}}},
        {false,
         4,
         1,
         {{1, 2, 3, 4, 0}, {6, 7, 8, 9, 0}, {11, 12, 13, 14, 0}, {16, 17, 18, 19, 0}, {21, 22, 23, 24, 0}}},
        {false,
         4,
         3,
         {{1, 2, 3, 4, 0}, {6, 7, 8, 9, 0}, {11, 12, 13, 14, 0}, {16, 17, 18, 19, 0}, {21, 22, 23, 24, 0}}},
    };
    for (const Case& c : cases) {
        // Removes the bricks left by the previous case, so that each one starts from the full
        // board.
        Undo::ClearGame(board->field);
        Fill(full);
        done = 0;
        if (c.horizontal)
            ClearHorizontalLines::Execute(board->field, c.start, c.count, Counter());
        else
            ClearVerticalLines::Execute(board->field, c.start, c.count, Counter());
        EXPECT_EQ(Numbers(), c.expected) << (c.horizontal ? "rows from " : "columns from ") << c.start;
        EXPECT_EQ(done, 0);
        Seconds(0.4f);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(BoosterActions, ExplosionRingLeavesTheGridWhenItsQuickAnimationEnds) {
    Fill({
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {3, 3, 0, 0, 0},
        {3, 3, 0, 0, 0},
    });
    // The cell (1, 1) is named twice and (2, 2) is empty, so three bricks go and 4 - 3 = 1 stays.
    // The repeated cell must neither add a second completion nor hold back the only one.
    Explosion::Execute(board->field, {{0, 1}, {1, 0}, {1, 1}, {1, 1}, {2, 2}}, Counter());
    EXPECT_EQ(Bricks(), 4) << "still on the grid while the quick animation runs";
    // Unlike the clearing actions, an explosion leaves its bricks in the grid until their
    // animation ends, so game code that reads the grid in between still finds them.
    Seconds(0.2f);
    EXPECT_EQ(Bricks(), 1);
    EXPECT_TRUE(board->field(0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(BoosterActions, SwapExchangesAtOnceAndCompletesAfterTheTravel) {
    NumberedBrick* a = Brick({0, 0}, 2);
    NumberedBrick* b = Brick({3, 2}, 8);
    // Both positions are read before the swap, because the bricks move away from them.
    const Vec2 posA = a->transform().anchoredPosition, posB = b->transform().anchoredPosition;
    SwapBlocks::Execute(board->field, {0, 0}, {3, 2}, posA, posB, Counter());
    // The grid already shows the new order while the bricks are still travelling, so the cell of a
    // brick and its place on screen differ until the completion.
    EXPECT_EQ(board->field(0, 0).Get(), b);
    EXPECT_EQ(board->field(3, 2).Get(), a);
    EXPECT_EQ(done, 0);
    Seconds(1.5f);
    // Two bricks travel, but the caller is told once.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->transform().anchoredPosition, posB);
    EXPECT_EQ(b->transform().anchoredPosition, posA);
}

TEST_F(BoosterActions, RemoveFigureEmptiesTheFigureAndSendsItHome) {
    FigureController* figure = Figure(3);
    Frames(1);
    // A copy of the list, since the action empties the figure's own; its Refs then show whether
    // the blocks were destroyed.
    std::vector<Ref<Block>> blocks = figure->blocks;
    // Moves the figure away from its place, so that the return to its cached position can be seen.
    figure->transform().anchoredPosition = {700, 900};
    RemoveFigure::Execute(*figure);
    EXPECT_TRUE(figure->blocks.empty());
    EXPECT_EQ(figure->transform().anchoredPosition, figure->CachedPosition());
    // The figure's list is empty at once, but the block objects are only expected to be gone after
    // a frame.
    Frames(1);
    for (const auto& block : blocks) EXPECT_FALSE(block);
}

TEST_F(BoosterActions, JoinFiresOnceAfterTheLastCall) {
    // The completion waits for the third call, and the fourth has no effect.
    BoostersHelper::Callback joined = BoostersHelper::Join(3, Counter());
    joined();
    joined();
    EXPECT_EQ(done, 0);
    joined();
    joined();
    EXPECT_EQ(done, 1);
    // With nothing to wait for, Join runs the completion itself before it returns and gives back
    // no callback; the count goes from 1 to 2 here. A caller must therefore not call the result
    // without checking it.
    EXPECT_EQ(BoostersHelper::Join(0, Counter()), nullptr);
    EXPECT_EQ(done, 2);
}
}  // namespace
