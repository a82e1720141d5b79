/*
 * Checks the board rules on plain number grids, without an engine scene: which cells touch, where
 * a block can travel, and what a group turns into. Boards are parsed from text with the top row
 * first, so the last string is y = 0, and the changed grid is printed back to compare it whole.
 * Path and merge calls take an adjacency table built for the size of their own board, and the
 * two-cell Adjacent below then checks that consecutive cells of a returned path really touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HexaMergeBoards.h"
#include "engine/Random.h"

namespace {
using namespace HexaMergeBoards;
using Cells = std::vector<Cell>;

// Adjacent measures against this size, so boards whose paths it checks need five columns and six
// rows.
constexpr int kColumns = 5, kRows = 6;

// Looks for b in the list of a only, so the symmetry test can ask for each direction separately.
// It hides the table builder of the same name from HexaMergeBoards, which is why calls to that one
// are qualified.
bool Adjacent(Cell a, Cell b) {
    const Cells n = HexaMergeRules::Neighbours(a, kColumns, kRows);
    return std::find(n.begin(), n.end(), b) != n.end();
}

TEST(HexaMergeRules, NeighboursOfOddAndEvenColumnsInTheirOrder) {
    struct Case {
        Cell cell;
        Cells expected;
    };
    const Case cases[] = {
        // Inner cells: up, down, left, right, then the two side cells one row down (even) or up (odd).
        {{2, 2}, {{2, 3}, {2, 1}, {1, 2}, {3, 2}, {1, 1}, {3, 1}}},
        {{1, 2}, {{1, 3}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {2, 3}}},
        // The border leaves cells out, order kept.
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{1, 0}, {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {2, 1}}},
        {{1, 5}, {{1, 4}, {0, 5}, {2, 5}}},
        {{4, 5}, {{4, 4}, {3, 5}, {3, 4}}},
        {{4, 0}, {{4, 1}, {3, 0}}},
        {{0, 3}, {{0, 4}, {0, 2}, {1, 3}, {1, 2}}},
    };
    // Compares whole vectors, so a changed order fails as well as a missing cell.
    for (const Case& k : cases)
        EXPECT_EQ(HexaMergeRules::Neighbours(k.cell, kColumns, kRows), k.expected)
            << "cell " << k.cell.x << "," << k.cell.y;
}

TEST(HexaMergeRules, NeighbourhoodIsSymmetricAndNeverLeavesTheBoard) {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            for (Cell n : HexaMergeRules::Neighbours({x, y}, kColumns, kRows)) {
                EXPECT_TRUE(n.x >= 0 && n.y >= 0 && n.x < kColumns && n.y < kRows);
                // Mixing up odd and even columns would break this: (1, 0) lists (2, 1), so (2, 1)
                // has to list (1, 0).
                EXPECT_TRUE(Adjacent(n, {x, y})) << x << "," << y << " -> " << n.x << "," << n.y;
            }
}

TEST(HexaMergeRules, ColourIndexAndMergeFactor) {
    // Index 0 belongs to 2 and each doubling adds one. A number between two powers takes the index
    // of the larger here: 12 gets 3, as 16 does.
    const std::pair<int64_t, int32_t> colours[] = {{2, 0},     {4, 1},     {8, 2}, {16, 3}, {1024, 9},
                                                   {2048, 10}, {4096, 11}, {3, 1}, {12, 3}, {65536, 15}};
    for (auto [number, index] : colours) EXPECT_EQ(HexaMergeRules::ColorIndex(number), index) << number;
    // Sizes midway between two powers take the larger one.
    const std::pair<size_t, int64_t> factors[] = {{3, 4},  {4, 4},   {5, 4},   {6, 8},   {7, 8},
                                                  {11, 8}, {12, 16}, {13, 16}, {23, 16}, {24, 32}};
    // The factor multiplies the number of the group: three 4s give 4 * 4 = 16. Size 6 lies midway
    // between 4 and 8 and takes 8, while 5 stays at 4.
    for (auto [size, factor] : factors) EXPECT_EQ(HexaMergeRules::MergeFactor(size), factor) << size;
}

TEST(HexaMergeRules, ANewBoardHoldsTwoToThirtyTwoOnceEachOnRandomCells) {
    std::set<std::pair<int, int>> used;
    // Fixed seeds make the 200 deals repeatable.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        const auto blocks = HexaMergeRules::StartingBlocks(kColumns, kRows);
        ASSERT_EQ(blocks.size(), 5u);
        std::set<std::pair<int, int>> cells;
        std::vector<int64_t> numbers;
        for (const auto& [cell, number] : blocks) {
            cells.insert({cell.x, cell.y});
            numbers.push_back(number);
        }
        // The set drops duplicates, so five entries mean that no two blocks share a cell.
        EXPECT_EQ(cells.size(), 5u) << "seed " << seed;
        EXPECT_EQ(numbers, (std::vector<int64_t>{2, 4, 8, 16, 32}));
        used.insert(cells.begin(), cells.end());
    }
    // 1000 placements over 30 cells: a cell the deal could not reach would leave the set short.
    EXPECT_EQ(used.size(), size_t(kColumns * kRows));
    // A board too small for five keeps what fits.
    EXPECT_EQ(HexaMergeRules::StartingBlocks(1, 3).size(), 3u);

    std::set<int64_t> drawn;
    // The set has to match exactly, so both a number outside the four and one that is not drawn
    // fail the test.
    for (int i = 0; i < 400; ++i) drawn.insert(HexaMergeRules::RandomNumber());
    EXPECT_EQ(drawn, (std::set<int64_t>{2, 4, 8, 16}));
}

TEST(HexaMergeRules, FreePathsAreShortestOverEmptyCells) {
    const Numbers open =
        Parse({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 . . . ."});
    // A path includes both its start and its target.
    EXPECT_EQ(HexaMergeRules::FreePath(open, {0, 0}, {2, 0}, HexaMergeBoards::Adjacent(open)),
              (Cells{{0, 0}, {1, 0}, {2, 0}}));
    // Corner to corner: five steps across, the shifted columns carrying it up as it goes.
    const Cells far = HexaMergeRules::FreePath(open, {0, 0}, {4, 5}, HexaMergeBoards::Adjacent(open));
    // Four steps across gain two rows, for instance (0, 0), (1, 0), (2, 1), (3, 1), (4, 2). Three
    // steps up follow, which makes seven steps and eight cells with the start.
    ASSERT_EQ(far.size(), 8u);
    for (size_t i = 1; i < far.size(); ++i) EXPECT_TRUE(Adjacent(far[i - 1], far[i]));

    // A wall with a gap: the path goes round through the gap.
    const Numbers walled =
        Parse({". . . . .", ". . . . .", "4 4 . 4 4", ". . 4 . .", ". . . . .", "2 . . . ."});
    // The gap is (2, 3). The 4 in (2, 2) blocks it from straight below, but an even column also
    // touches the side cells one row down, so the way in is from (1, 2) or (3, 2).
    const Cells round = HexaMergeRules::FreePath(walled, {0, 0}, {0, 5}, HexaMergeBoards::Adjacent(walled));
    ASSERT_FALSE(round.empty());
    // Starts at 1 because the first cell is the moving block's own and holds its 2.
    for (size_t i = 1; i < round.size(); ++i) {
        EXPECT_TRUE(Adjacent(round[i - 1], round[i]));
        EXPECT_EQ(walled.at(round[i]), 0);
    }

    // The corner (0, 0) touches only (0, 1) and (1, 0): two blocks enclose it.
    const Numbers enclosed =
        Parse({". . . . 2", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", ". 8 . . ."});
    EXPECT_TRUE(
        HexaMergeRules::FreePath(enclosed, {4, 5}, {0, 0}, HexaMergeBoards::Adjacent(enclosed)).empty());
    // (0, 1) has empty cells around it but holds the 4, and an occupied target gives no path.
    EXPECT_TRUE(
        HexaMergeRules::FreePath(enclosed, {4, 5}, {0, 1}, HexaMergeBoards::Adjacent(enclosed)).empty());
    // Staying in place gives an empty path, not a path of one cell.
    EXPECT_TRUE(
        HexaMergeRules::FreePath(enclosed, {4, 5}, {4, 5}, HexaMergeBoards::Adjacent(enclosed)).empty());
}

TEST(HexaMergeRules, GroupsOfThreeOrMoreMergeIntoTheCellAndChain) {
    struct Case {
        const char* what;
        Rows before;
        Cell at;
        Rows after;
        int64_t gained;
    };
    // The gain adds up every number made along the chain: three 4s make 16, which with two 16s
    // makes 64, so 16 + 64 = 80.
    const Case cases[] = {
        {"a 4 beside two 4s",
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", "4 4 . . ."},
         {1, 0},
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". 16 . . ."},
         16},
        {"a pair stays",
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", "4 4 . . ."},
         {1, 0},
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", "4 4 . . ."},
         0},
        {"the 16 it makes meets two 16s",
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", "4 . 16 . .", "4 4 16 . ."},
         {1, 0},
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". 64 . . ."},
         80},
        {"five 2s in a bent line",
         {". . . . .", ". . . . .", ". . . . .", "2 . . . .", "2 . . . .", "2 2 2 . ."},
         {2, 0},
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 8 . ."},
         8},
        {"six 8s take the tie upwards",
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", "8 8 8 . .", "8 8 8 . ."},
         {1, 0},
         {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". 64 . . ."},
         64},
    };
    for (const Case& k : cases) {
        Numbers n = Parse(k.before);
        // Changes n in place, so the board is printed only after this call. The 3 is the smallest
        // group that merges.
        EXPECT_EQ(HexaMergeRules::ResolveChain(n, k.at, HexaMergeBoards::Adjacent(n), 3), k.gained) << k.what;
        EXPECT_EQ(Print(n), k.after) << k.what;
    }
    // A lone block never merges with itself, whatever the designer sets.
    Numbers lone = Parse({"4 . . . ."});
    // With a minimum of 1 the single 4 would be large enough by count alone.
    EXPECT_EQ(HexaMergeRules::ResolveChain(lone, {0, 0}, HexaMergeBoards::Adjacent(lone), 1), 0);
}

TEST(HexaMergeRules, MergePathsRunThroughTheGroupToTheMergeCell) {
    const Numbers n = Parse({". . . . .", ". . . . .", ". . . . .", "2 . . . .", "2 . . . .", "2 2 2 . ."});
    // Planning leaves the board as it is, so the path cells can still be checked for their 2s
    // below.
    const HexaMergeRules::MergePlan plan =
        HexaMergeRules::PlanMerge(n, {2, 0}, HexaMergeBoards::Adjacent(n), 3);
    ASSERT_TRUE(plan.merges);
    ASSERT_EQ(plan.group.size(), 5u);
    EXPECT_EQ(plan.group[0], Cell(2, 0));
    EXPECT_EQ(plan.result, 8);
    // The merge cell is group[0] and has no path of its own, so paths[i] belongs to group[i + 1].
    for (size_t i = 0; i < plan.paths.size(); ++i) {
        const Cells& path = plan.paths[i];
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), Cell(2, 0));
        // A path leaves out the cell it starts from, so the first step is checked against the
        // block's own cell.
        Cell from = plan.group[i + 1];
        for (Cell step : path) {
            EXPECT_TRUE(Adjacent(from, step));
            // Blocks slide only over cells of their own group, not across empty ones.
            EXPECT_EQ(n.at(step), 2);
            from = step;
        }
    }
}
}  // namespace
