/*
 * Checks the breadth-first searches on a grid for the exact order of their results, not only for
 * the cells they contain. Small drawn boards fix the rules for areas, the first ring and paths,
 * and random boards are then compared with a linear-scan search. The neighbourhood function passed
 * to a search supplies its steps, and the order in which it lists them decides the order of the
 * results and the choice between equally short paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/WaveAlgorithm.h"
#include "support/LinearWaveSearch.h"

namespace {

using Cells = std::vector<Cell>;
using LinearWave::LinearArea;
using LinearWave::LinearPath;
using LinearWave::LinearRing;

// The boards' base neighbourhood: up, down, left, right, inside the grid.
WaveAlgorithm::Adjacent Base(int width, int height) {
    // Width and height are captured by value because the returned function outlives this call.
    return [=](Cell c) {
        Cells out;
        // The expected lists in the tests depend on this order.
        for (Cell d : {Cell(0, 1), Cell(0, -1), Cell(-1, 0), Cell(1, 0)}) {
            const Cell a = c + d;
            if (a.x >= 0 && a.y >= 0 && a.x < width && a.y < height) out.push_back(a);
        }
        return out;
    };
}

Grid<int> Board(int width, int height, std::initializer_list<int> rowsTopDown) {
    Grid<int> g(width, height);
    auto it = rowsTopDown.begin();
    // Rows are written as seen, top row first, while y grows upwards: the first number goes to (0,
    // height - 1) and the last row becomes y = 0. The list must hold width * height numbers, as
    // the iterator is not checked.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) g(x, y) = *it++;
    return g;
}

const WaveAlgorithm::Predicate<int> kIsOne = [](const int& v) { return v == 1; };
const WaveAlgorithm::Predicate<int> kIsFree = [](const int& v) { return v == 0; };

}  // namespace

TEST(WaveAlgorithm, AreaListsTheRegionInBreadthFirstOrder) {
    const Grid<int> twoByTwo = Board(2, 2,
                                     {1, 1,  //
                                      1, 1});
    EXPECT_EQ(WaveAlgorithm::GetArea(twoByTwo, {0, 0}, Base(2, 2), kIsOne),
              (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    // The 5 is at (0, 0), in the bottom row. From there the ones run right to (2, 0), up to (2, 2)
    // and back left to (0, 2).
    const Grid<int> board = Board(4, 3,
                                  {1, 1, 1, 0,  //
                                   0, 0, 1, 0,  //
                                   5, 1, 1, 0});
    // The start holds 5 and is not tested; the region reaches around the corner.
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, Base(4, 3), kIsOne),
              (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {3, 1}, Base(4, 3), kIsFree), (Cells{{3, 1}, {3, 2}, {3, 0}}));
    // Nothing on the board holds 7, yet the start is returned, since an area includes it without
    // testing it.
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 1}, Base(4, 3), [](const int& v) { return v == 7; }),
              (Cells{{0, 1}}));
}

TEST(WaveAlgorithm, AreaX2BlockStopsAtTheFirstRing) {
    const Grid<int> board = Board(3, 3,
                                  {1, 1, 1,  //
                                   1, 1, 0,  //
                                   1, 1, 1});
    // The corners also hold 1 but are no direct neighbours of the centre, so they stay out; (2, 1)
    // is a neighbour but holds 0.
    EXPECT_EQ(WaveAlgorithm::GetAreaX2Block(board, {1, 1}, Base(3, 3), kIsOne),
              (Cells{{1, 1}, {1, 2}, {1, 0}, {0, 1}}));
    // No neighbour is free, so only the untested start remains.
    EXPECT_EQ(WaveAlgorithm::GetAreaX2Block(board, {0, 0}, Base(3, 3), kIsFree), (Cells{{0, 0}}));
}

TEST(WaveAlgorithm, PathIsShortestAndPrefersTheNeighbourOrder) {
    const Grid<int> open(3, 3, 0);
    // Six routes of four steps lead to the opposite corner. Up comes before right in the
    // neighbourhood, so the one that climbs the left edge first is chosen.
    EXPECT_EQ(WaveAlgorithm::GetPath(open, {0, 0}, {2, 2}, Base(3, 3), kIsFree),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(WaveAlgorithm::GetPath(open, {1, 1}, {1, 1}, Base(3, 3), kIsFree), (Cells{{1, 1}}));

    // Only the end is tested, so it must pass the predicate too; the start holds a brick. Near the
    // end, (3, 0) is queued before (2, 1), so the route goes round through it.
    const Grid<int> maze = Board(4, 4,
                                 {0, 0, 0, 0,  //
                                  0, 9, 9, 0,  //
                                  0, 9, 0, 0,  //
                                  2, 9, 0, 0});
    EXPECT_EQ(
        WaveAlgorithm::GetPath(maze, {0, 0}, {2, 0}, Base(4, 4), kIsFree),
        (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}}));
    // The same route backwards fails, because the end now holds 2 and is not free.
    EXPECT_TRUE(WaveAlgorithm::GetPath(maze, {2, 0}, {0, 0}, Base(4, 4), kIsFree).empty());
}

TEST(WaveAlgorithm, PathThroughAWallIsEmpty) {
    const Grid<int> walled = Board(5, 3,
                                   {0, 0, 9, 0, 0,  //
                                    0, 0, 9, 0, 0,  //
                                    0, 0, 9, 0, 0});
    EXPECT_TRUE(WaveAlgorithm::GetPath(walled, {0, 0}, {4, 2}, Base(5, 3), kIsFree).empty());
    // This end lies in the wall itself, right next to reachable cells, and is refused by the
    // predicate.
    EXPECT_TRUE(WaveAlgorithm::GetPath(walled, {0, 0}, {2, 1}, Base(5, 3), kIsFree).empty());
}

TEST(WaveAlgorithm, NeighbourhoodOutsideTheGridOrRepeatedIsHarmless) {
    const Grid<int> board(2, 2, 1);
    // Gives a cell on the left that may be outside, the upper one twice, the right one, and one
    // far off.
    const WaveAlgorithm::Adjacent careless = [](Cell c) {
        return Cells{c + Cell(-1, 0), c + Cell(0, 1), c + Cell(0, 1), c + Cell(1, 0), c + Cell(5, 5)};
    };
    // Each cell must appear once although the upper neighbour is offered twice, and cells outside
    // the grid must be dropped before the board is read.
    EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, careless, kIsOne),
              (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(WaveAlgorithm::GetAreaX2Block(board, {0, 0}, careless, kIsOne),
              (Cells{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(WaveAlgorithm::GetPath(board, {0, 0}, {1, 1}, careless, kIsOne),
              (Cells{{0, 0}, {0, 1}, {1, 1}}));
    // An end outside the grid gives an empty path, even though the neighbourhood offers exactly
    // that cell from the start.
    EXPECT_TRUE(WaveAlgorithm::GetPath(board, {0, 0}, {5, 5}, careless, kIsOne).empty());
}

TEST(WaveAlgorithm, SameResultsAsTheLinearScanOnRandomBoards) {
    // The fixed seed repeats the boards on each run, and the round number in a failure message
    // tells which one broke.
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        // Sides run from 1 to 9, so single cells, rows and columns occur as well.
        const int w = 1 + int(rng() % 9), h = 1 + int(rng() % 9);
        Grid<int> board(w, h);
        // Cells take values from 0 to kinds, at most 3. So few values give regions large enough to
        // make the order matter.
        const int kinds = 1 + int(rng() % 3);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) board(x, y) = int(rng() % unsigned(kinds + 1));
        // A shuffled neighbourhood order per board, with diagonals now and then (as the hexagonal board).
        std::vector<Cell> steps{{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        if (round % 3 == 0) steps.insert(steps.end(), {{1, 1}, {-1, -1}});
        std::shuffle(steps.begin(), steps.end(), rng);
        // Captures the steps and the board by reference, which works because it is used only
        // within this round.
        const WaveAlgorithm::Adjacent adj = [&](Cell c) {
            Cells out;
            for (Cell d : steps)
                if (board.InBounds(c + d)) out.push_back(c + d);
            return out;
        };
        const Cell a(int(rng() % unsigned(w)), int(rng() % unsigned(h)));
        const Cell b(int(rng() % unsigned(w)), int(rng() % unsigned(h)));
        // The region is that of the start's own value, so the start itself matches here, unlike in
        // some of the drawn boards.
        const int value = board.at(a);
        const WaveAlgorithm::Predicate<int> same = [value](const int& v) { return v == value; };

        ASSERT_EQ(WaveAlgorithm::GetArea(board, a, adj, same), LinearArea(board, a, adj, same)) << round;
        ASSERT_EQ(WaveAlgorithm::GetAreaX2Block(board, a, adj, same), LinearRing(board, a, adj, same))
            << round;
        // The path uses the free cells instead, and its ends are picked at random, so equal,
        // blocked and unreachable ends can all occur.
        ASSERT_EQ(WaveAlgorithm::GetPath(board, a, b, adj, kIsFree), LinearPath(board, a, b, adj, kIsFree))
            << round;
    }
}
