/*
 * Checks the number rules of the game on plain grids, with no scene or bricks involved. Boards are
 * drawn as strings, and a turn is followed through PlanMerge, ApplyMerge, ApplyGravity and
 * PlanRefill; that order matters, because each step works on the grid the one before it left. The
 * paths of a merge plan are also replayed round by round to see how bricks would slide together.
 * Tests that draw random numbers seed the generator first, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "board/PathMerge.h"
#include "engine/Random.h"
#include "games/get11/Get11Rules.h"

namespace {

using Numbers = Get11Rules::Numbers;
using Cells = std::vector<Cell>;

// A board written as it looks: the first string is the top row, '.' an empty cell.
Numbers Board(std::initializer_list<const char*> rowsTopDown) {
    // The width comes from the first string alone, so the list must not be empty and no later row
    // may be shorter than the first.
    const int rows = int(rowsTopDown.size());
    const int columns = int(std::strlen(*rowsTopDown.begin()));
    Numbers n(columns, rows);
    // Row 0 is the bottom of the board, so y starts at the top and counts down. In {"123", "3.1",
    // "212"} the last character of the first string lands in (2, 2).
    int y = rows - 1;
    for (const char* row : rowsTopDown) {
        // One character is one cell, which limits drawn boards to the numbers 1 to 9.
        for (int x = 0; x < columns; ++x) n(x, y) = row[x] == '.' ? 0 : row[x] - '0';
        --y;
    }
    return n;
}

// The neighbour function is built for one board size, so it has to come from the same board the
// rules are then asked about.
WaveAlgorithm::Adjacent Adjacent(const Numbers& n) {
    return Get11Rules::SquareNeighbours(n.Width(), n.Height());
}

bool SameBoard(const Numbers& a, const Numbers& b) {
    // Sizes are compared first so that the loop below never reads b outside its range.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            if (a(x, y) != b(x, y)) return false;
    return true;
}

// Puts cells in column order, then by row, so that a group can be compared without fixing the
// order in which the search found its members.
Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

bool Neighbours(Cell a, Cell b) {
    // A distance of exactly 1 rules out diagonals, which give 2, and the cell itself, which gives
    // 0.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

TEST(Get11Rules, TappingOneOfThreeConnectedTwosMakesAThreeAndScoresSix) {
    Numbers n = Board({"1313", "3221", "1213"});
    const Cell tapped{1, 1};
    const auto plan = Get11Rules::PlanMerge(n, tapped, Adjacent(n));
    ASSERT_TRUE(plan.Merges());
    // Three bricks of 2 give 3 * 2 = 6: the score is the sum of the merged bricks, not the value
    // of the new one.
    EXPECT_EQ(plan.addedScore, 6);
    EXPECT_EQ(plan.group.front(), tapped);
    EXPECT_EQ(Sorted(plan.group), Sorted({{1, 1}, {2, 1}, {1, 0}}));

    Get11Rules::ApplyMerge(n, plan);
    EXPECT_TRUE(SameBoard(n, Board({"1313", "33.1", "1.13"})));
    // The emptied cells fill again: the bricks above them drop, then the holes left on top are refilled.
    const auto drops = Get11Rules::ApplyGravity(n);
    // Column 1 lost its bottom cell, so both 3s above it sink one row. In column 2 just the top 1
    // sinks, from (2, 2) to (2, 1). That makes three drops and leaves the two holes in row 2.
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0].from, Cell(1, 1));
    EXPECT_EQ(drops[0].to, Cell(1, 0));
    const auto arrivals = Get11Rules::PlanRefill(n);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].cell, Cell(1, 2));
    EXPECT_EQ(arrivals[1].cell, Cell(2, 2));
}

TEST(Get11Rules, ALoneOrEmptyCellMergesNothing) {
    const Numbers n = Board({"123", "3.1", "212"});
    // In turn: a 2 with no equal neighbour, an empty cell, a lone 2 in the corner, and a cell off
    // the board. The last must be refused without reading the grid out of range.
    for (Cell c : {Cell(1, 2), Cell(1, 1), Cell(0, 0), Cell(5, 5)}) {
        const auto plan = Get11Rules::PlanMerge(n, c, Adjacent(n));
        EXPECT_FALSE(plan.Merges()) << c.x << "," << c.y;
        EXPECT_EQ(plan.addedScore, 0);
        // Applying a plan that merges nothing must be harmless, so a caller may do it without
        // asking Merges() first.
        Numbers after = n;
        Get11Rules::ApplyMerge(after, plan);
        EXPECT_TRUE(SameBoard(after, n));
    }
}

// Plays the converging rounds and records each round's moves.
std::vector<std::vector<std::pair<size_t, Cell>>> Converge(std::vector<Cells> remaining) {
    std::vector<std::vector<std::pair<size_t, Cell>>> rounds;
    for (auto round = PathMerge::NextConvergingRound(remaining); !round.empty();
         round = PathMerge::NextConvergingRound(remaining)) {
        rounds.emplace_back();
        for (size_t i : round) {
            rounds.back().push_back({i, remaining[i].front()});
            // Taking the step off the path is what brings the loop to its end: the next round is
            // worked out from the steps still left.
            remaining[i].erase(remaining[i].begin());
        }
    }
    return rounds;
}

TEST(Get11Rules, AnLShapedGroupClosesInAlongItselfFarthestFirst) {
    // An L of 4s: the foot runs right from the corner, the tapped cell is the top of the stem.
    const Numbers n = Board({"4123", "4231", "4441", "1232"});
    const Cell tapped{0, 3};
    const auto plan = Get11Rules::PlanMerge(n, tapped, Adjacent(n));
    ASSERT_EQ(plan.group.size(), 5u);
    EXPECT_EQ(plan.addedScore, 20);

    // The tapped cell is group[0] and has no path, so paths[i] belongs to group[i + 1]. A path
    // leaves out its own start and ends on the tapped cell.
    for (size_t i = 0; i < plan.paths.size(); ++i) {
        const Cells& path = plan.paths[i];
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), tapped);
        Cell at = plan.group[i + 1];
        for (Cell step : path) {
            EXPECT_TRUE(Neighbours(at, step));
            EXPECT_EQ(n.at(step), 4) << "a slide leaves the group";
            at = step;
        }
    }
    // The foot's end, (2, 1), is four steps away: it moves alone until the others' distance.
    const auto rounds = Converge(plan.paths);
    ASSERT_EQ(rounds.size(), 4u);
    std::vector<size_t> movers;
    for (const auto& round : rounds) movers.push_back(round.size());
    // The four bricks start 1, 2, 3 and 4 steps away. One moves in the first round, is then level
    // with the next at 3 steps, and so on until all four enter the tapped cell together.
    EXPECT_EQ(movers, (std::vector<size_t>{1, 2, 3, 4}));
    const size_t farthest = rounds[0][0].first;
    EXPECT_EQ(plan.group[farthest + 1], Cell(2, 1));
    for (const auto& [index, cell] : rounds.back()) EXPECT_EQ(cell, tapped);
}

TEST(Get11Rules, GravityDropsEachBrickToTheLowestFreeCellInOrder) {
    Numbers n = Board({"12.", "..3", "3.1", ".2."});
    const auto drops = Get11Rules::ApplyGravity(n);
    EXPECT_TRUE(SameBoard(n, Board({"...", "...", "123", "321"})));
    // Drops are listed column by column, from the bottom up, so every target is already free when
    // its drop is played in order. The 2 at (1, 0) does not move and has no entry.
    const std::vector<std::pair<Cell, Cell>> expected = {
        {{0, 1}, {0, 0}}, {{0, 3}, {0, 1}}, {{1, 3}, {1, 1}}, {{2, 1}, {2, 0}}, {{2, 2}, {2, 1}}};
    ASSERT_EQ(drops.size(), expected.size());
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i].from, expected[i].first) << i;
        EXPECT_EQ(drops[i].to, expected[i].second) << i;
    }
    // A settled board gives no drops, so running gravity twice does no harm.
    EXPECT_TRUE(Get11Rules::ApplyGravity(n).empty());
}

TEST(Get11Rules, RefillFallsFromAboveTheBoardInRowOrder) {
    const Numbers n = Board({"...", "1..", "123"});
    const auto arrivals = Get11Rules::PlanRefill(n);
    // The lowest hole is row 1 on a three-row board: every new brick falls two rows.
    const std::vector<Cell> cells = {{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    ASSERT_EQ(arrivals.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(arrivals[i].cell, cells[i]);
        // The hole at (1, 1) starts in row 3, the first row above the board, and those in row 2
        // start in row 4, so new bricks keep their spacing while falling.
        EXPECT_EQ(arrivals[i].startRow, cells[i].y + 2);
    }
    EXPECT_TRUE(Get11Rules::PlanRefill(Board({"1", "2"})).empty());
}

TEST(Get11Rules, SpawnRangeWidensAtFiveAndSix) {
    struct Case {
        int64_t highest;
        std::set<int64_t> values;
    };
    const Case cases[] = {{0, {1, 2, 3}},    {3, {1, 2, 3}},       {4, {1, 2, 3}},
                          {5, {1, 2, 3, 4}}, {6, {1, 2, 3, 4, 5}}, {10, {1, 2, 3, 4, 5}}};
    Random::Seed(11);
    for (const Case& c : cases) {
        std::set<int64_t> seen;
        // With 400 draws from at most five values a missing one is next to impossible, so
        // comparing sets checks both ends of the range.
        for (int i = 0; i < 400; ++i) seen.insert(Get11Rules::RandomNumber(c.highest));
        EXPECT_EQ(seen, c.values) << "highest " << c.highest;
    }
}

TEST(Get11Rules, ABoardDealtCellByCellHoldsOnlyOneToThree) {
    Random::Seed(3);
    for (int round = 0; round < 50; ++round) {
        Numbers n(5, 5);
        // The range for each cell depends on the highest number dealt so far. It starts at 0 and
        // cannot pass 3, and up to 4 the range stays 1 to 3, so dealing never widens it.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) n(x, y) = Get11Rules::RandomNumber(Get11Rules::Highest(n));
        EXPECT_LE(Get11Rules::Highest(n), 3);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_GE(n(x, y), 1);
    }
}

TEST(Get11Rules, AMoveIsLeftExactlyWhileTwoNeighboursAreEqual) {
    struct Case {
        Numbers board;
        bool hasMove;
    };
    // No board here has an empty cell, so the answer rests on equal neighbours alone. The second
    // board has equal numbers that touch just at corners, and the single cell has no neighbour at
    // all.
    const Case cases[] = {
        {Board({"123", "231", "312"}), false},
        {Board({"121", "212", "121"}), false},
        {Board({"123", "231", "311"}), true},   // side by side in the bottom row
        {Board({"123", "312", "231"}), false},  // diagonal neighbours do not count
        {Board({"123", "233", "312"}), true},   // (1, 1) and (2, 1)
        {Board({"523", "531", "312"}), true},   // one above the other
        {Board({"1"}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Get11Rules::HasMove(cases[i].board, Adjacent(cases[i].board)), cases[i].hasMove) << i;
}

}  // namespace
