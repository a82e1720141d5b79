/*
 * Checks the rules of Make10 on small boards written as text: the figure catalogue, the numbers
 * drawn for a bar, the lines that reach the target, the cell a merge gathers at, the bricks that
 * slide there and their way, and the combo text. Board turns the text into a grid whose y grows
 * upwards, and Draw fills a figure block by block. The tests share no state but the random
 * generator, which is seeded before bars are drawn.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/Random.h"
#include "games/make10/FiguresMake10.h"
#include "games/make10/Make10Rules.h"

namespace {
// '.' is an empty cell, a digit a brick of that number; every row has the same length, top first.
Make10Rules::Numbers Board(const std::vector<std::string>& rowsTopFirst) {
    const int h = int(rowsTopFirst.size());
    const int w = h ? int(rowsTopFirst[0].size()) : 0;
    Make10Rules::Numbers board(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const char ch = rowsTopFirst[r][x];
            // The first text row is the top one, so it gets the highest y: in {"9.", "28"} the 9
            // lands at (0, 1) and the 2 at (0, 0). T stands for 10, which has no single digit.
            board(x, h - 1 - r) = ch == '.' ? 0 : ch == 'T' ? 10 : ch - '0';
        }
    return board;
}

// Goes through the blocks from left to right, since the numbers before a block limit what it may
// draw.
std::vector<int> Draw(int figureIndex, Make10Rules::Limits limits = {}) {
    const int rows = FiguresMake10::Rows(figureIndex), columns = FiguresMake10::Columns(figureIndex);
    Make10Rules::FigureNumbers numbers(rows, columns, limits);
    std::vector<int> drawn;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (FiguresMake10::HasBlock(figureIndex, i, j)) drawn.push_back(numbers.Draw(i, j));
    return drawn;
}

// SlidePath leaves out the starting cell; this puts it back so that a test can spell out the whole
// way.
std::vector<Cell> Walk(Cell from, std::vector<Cell> path) {
    path.insert(path.begin(), from);
    return path;
}

// Borders are not checked here: the neighbours of (0, 1) include (-1, 1).
const WaveAlgorithm::Adjacent kSquare = [](Cell c) {
    return std::vector<Cell>{{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
};
}  // namespace

TEST(Make10Rules, TheCatalogueHoldsBarsOfOneTwoAndThree) {
    ASSERT_EQ(FiguresMake10::Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FiguresMake10::Rows(i), 1);
        EXPECT_EQ(FiguresMake10::BlockCount(i), i + 1);
    }
    // Index 3 is one past the last figure and -1 lies before the first; both must answer as a
    // figure without blocks.
    EXPECT_FALSE(FiguresMake10::HasBlock(3, 0, 0));
    EXPECT_EQ(FiguresMake10::BlockCount(-1), 0);
}

TEST(Make10Rules, NoDrawnBarReachesTenByItselfAndEveryNumberIsInRange) {
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        // Seeding anew for each round lets a failure be repeated from the printed seed alone.
        Random::Seed(seed);
        for (int figure = 0; figure < FiguresMake10::Count(); ++figure) {
            const std::vector<int> numbers = Draw(figure);
            ASSERT_EQ(int(numbers.size()), figure + 1);
            for (int n : numbers) {
                EXPECT_GE(n, 1) << seed;
                EXPECT_LE(n, 6) << seed;
            }
            EXPECT_LE(std::accumulate(numbers.begin(), numbers.end(), 0), 9) << "seed " << seed;
        }
    }
}

TEST(Make10Rules, EachBlockIsBoundedByWhatTheBlocksBeforeItLeave) {
    struct Case {
        int columns;
        std::vector<int> before;  // numbers recorded to the left, in order
        int bound;
    } cases[] = {
        {1, {}, 6},  {2, {}, 6},     {2, {5}, 4},    {2, {2}, 6},    {3, {}, 6},     {3, {6}, 2},
        {3, {2}, 6}, {3, {3, 5}, 1}, {3, {1, 1}, 6}, {3, {6, 2}, 1}, {3, {6, 6}, 1},  // never below the
                                                                                      // smallest number
    };
    for (const Case& c : cases) {
        Make10Rules::FigureNumbers numbers(1, c.columns, {});
        for (size_t j = 0; j < c.before.size(); ++j) numbers.Record(0, int(j), c.before[j]);
        // The bound is 9 less the numbers before, less 1 for each block still to come, kept within
        // 1 to 6. Three columns after a 6 give 9 - 6 - 1 = 2; two columns after a 2 give 7, cut to
        // 6; after 6 and 6 the result is negative and becomes 1.
        EXPECT_EQ(numbers.Bound(0, int(c.before.size())), c.bound)
            << c.columns << " after " << c.before.size();
    }
    // A designer's wider range is bounded by the target all the same.
    Random::Seed(3);
    for (int round = 0; round < 200; ++round) {
        const std::vector<int> triple = Draw(2, {1, 9, 10});
        EXPECT_LE(std::accumulate(triple.begin(), triple.end(), 0), 9);
    }
}

TEST(Make10Rules, LinesThroughACellCountOnlyExactlyTheTarget) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        Cell cell;
        int count;
        std::vector<Cell> cells;
    } cases[] = {
        {"a row 3 + 4 + 3 with gaps", {"......", "3..4.3"}, {3, 0}, 1, {{0, 0}, {3, 0}, {5, 0}}},
        {"a row of 11", {"......", "3..4.4"}, {3, 0}, 0, {}},
        {"a row of 9", {"......", "3..4.2"}, {0, 0}, 0, {}},
        {"a column of 10", {"6.....", "4....."}, {0, 1}, 1, {{0, 0}, {0, 1}}},
        {"a row and a column at once",
         {"..2...", "..5...", "1.3.6."},
         {2, 0},
         2,
         {{0, 0}, {2, 0}, {4, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"an empty cell on a full row", {"......", "55...."}, {3, 0}, 1, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        const Make10Rules::Lines lines = Make10Rules::BrickLines(Board(c.board), c.cell, 10);
        EXPECT_EQ(lines.count, c.count) << c.what;
        // The order counts too: the row from left to right, then the column upwards. A cell where
        // two full lines cross is listed twice, as (2, 0) is, and empty cells are left out.
        EXPECT_EQ(lines.cells, c.cells) << c.what;
    }
    const auto board = Board({"9.", "28"});
    EXPECT_EQ(Make10Rules::RowSum(board, 0), 10);
    EXPECT_EQ(Make10Rules::ColumnSum(board, 0), 11);
}

TEST(Make10Rules, TheFirstCellWithTheMostLinesAnchorsTheMerge) {
    // Columns 0 and 3 make ten; row 1 is over.
    const auto columns = Board({"2.....", "8..5..", "...5.."});
    // (2, 0) has no full line, while (3, 0) and (0, 2) have one each, so the earlier of the two
    // must win.
    const Make10Rules::Pick first = Make10Rules::MostLines(columns, {{2, 0}, {3, 0}, {0, 2}}, 10);
    EXPECT_EQ(first.cell, (Cell{3, 0}));
    EXPECT_EQ(first.lines.count, 1);

    // Row 0 and column 2 cross at (2, 0): a later cell wins with strictly more lines.
    const auto cross = Board({"..5...", "..1...", "1.4.5."});
    const Make10Rules::Pick best = Make10Rules::MostLines(cross, Make10Rules::Occupied(cross), 10);
    EXPECT_EQ(best.cell, (Cell{2, 0}));
    EXPECT_EQ(best.lines.count, 2);
    // 5 + 5 + 1 is 11, so nothing merges, which a caller can tell from the count of 0.
    EXPECT_EQ(Make10Rules::MostLines(Board({"55.1"}), {{3, 0}}, 10).lines.count, 0);
    // This order matters because MostLines keeps the first of equal cells.
    EXPECT_EQ(Make10Rules::Occupied(Board({"1.", ".2"})), (std::vector<Cell>{{0, 1}, {1, 0}}));
}

TEST(Make10Rules, SlidersLeaveOutTheAnchorEmptyCellsAndRepeats) {
    const auto board = Board({"..2...", "..5...", "1.3.6."});
    const std::vector<Cell> listed{{0, 0}, {2, 0}, {4, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {0, 0}};
    // The cells keep the order of their first appearance; (1, 0) is dropped because it is empty.
    EXPECT_EQ(Make10Rules::Sliders(board, {2, 0}, listed),
              (std::vector<Cell>{{0, 0}, {4, 0}, {2, 1}, {2, 2}}));
}

TEST(Make10Rules, ASliderTakesTheShortestFreeWayOrNoneWhenWalledIn) {
    // The merging bricks are already off the board: 0 marks free cells, 1 the bricks in the way.
    auto board = Board({"......", ".1....", "......"});
    // Four ways of five steps lead around the brick, two above and two below; the test pins down
    // which one is taken.
    EXPECT_EQ(Walk({0, 1}, Make10Rules::SlidePath(board, {0, 1}, {3, 1}, kSquare)),
              (std::vector<Cell>{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Make10Rules::SlidePath(board, {4, 1}, {3, 1}, kSquare), (std::vector<Cell>{{3, 1}}));
    const auto walled = Board({"1.....", ".1....", "......"});
    EXPECT_TRUE(Make10Rules::SlidePath(walled, {0, 1}, {3, 0}, kSquare).size() > 0);
    // With (0, 0) filled as well, the start has bricks on three sides and the border on the
    // fourth; an empty path means no way.
    const auto closed = Board({"1.....", ".1....", "1....."});
    EXPECT_TRUE(Make10Rules::SlidePath(closed, {0, 1}, {3, 0}, kSquare).empty());
}

TEST(Make10Rules, CombosOfTwoOrMorePraiseTheChain) {
    // From 5 on the praise stays the same while the number goes on counting.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, ""},
        {2, "Combo X2\nCool!"},
        {3, "Combo X3\nGreat!"},
        {4, "Combo X4\nWonderful!"},
        {5, "Combo X5\nExcellent!"},
        {9, "Combo X9\nExcellent!"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(Make10Rules::ComboMessage(count), text) << count;
}
