/*
 * Checks the X2Blocks rules as plain functions on small number boards, without running a game.
 * `Board` takes its rows top first, so the last row written is row 0, the launch row, and cells
 * are given as column and row. The cases follow a block's course: which number is spawned, where
 * it may land, which cells merge around it, how gravity closes the gaps, and what reward and text
 * result. Planning calls return cells in a fixed order, and several checks depend on that order.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Random.h"
#include "games/x2blocks/X2BlockRules.h"
#include "x2blocks/X2BlockTestBoards.h"

using R = X2BlockRules;

TEST(X2BlockRules, SpawnValuesFollowTheHighestNumber) {
    // Pairs such as 63 and 64 sit on each side of a threshold: a new value joins once the highest
    // number reaches it. The set never shrinks below 16 as its top value, nor grows past 128.
    struct Case {
        int64_t highest;
        std::set<int64_t> values;
    } cases[] = {
        {0, {2, 4, 8, 16}},
        {31, {2, 4, 8, 16}},
        {32, {2, 4, 8, 16, 32}},
        {63, {2, 4, 8, 16, 32}},
        {64, {2, 4, 8, 16, 32, 64}},
        {127, {2, 4, 8, 16, 32, 64}},
        {128, {2, 4, 8, 16, 32, 64, 128}},
        {4096, {2, 4, 8, 16, 32, 64, 128}},
    };
    // A fixed seed makes the 700 draws, and so the counts, repeatable.
    Random::Seed(7);
    for (const Case& c : cases) {
        std::map<int64_t, int> seen;
        for (int i = 0; i < 700; ++i) ++seen[R::RandomSpawnNumber(c.highest)];
        std::set<int64_t> keys;
        for (auto& [v, n] : seen) {
            keys.insert(v);
            // Equally likely: each value within a wide band around its share.
            EXPECT_GT(n, 700 / int(c.values.size()) / 2) << "highest " << c.highest << " value " << v;
        }
        // Comparing the sets catches both a value that should not appear and one that was never
        // drawn.
        EXPECT_EQ(keys, c.values) << "highest " << c.highest;
    }
}

TEST(X2BlockRules, HighestNumberIgnoresTheLaunchRow) {
    EXPECT_EQ(R::HighestNumber(Board({{0, 0}, {0, 0}, {0, 0}})), 0);
    // The 64 stands in row 0 and does not count, which leaves 8.
    EXPECT_EQ(R::HighestNumber(Board({{8, 2}, {4, 0}, {64, 0}})), 8);
}

TEST(X2BlockRules, ColourIndexAndFactor) {
    EXPECT_EQ(R::ColorIndexByNumber(2), 0);
    EXPECT_EQ(R::ColorIndexByNumber(4), 1);
    // The index is the power of two less one: 1024 is 2 to the 10th, giving 9. An empty cell's 0
    // maps to 0 as well.
    EXPECT_EQ(R::ColorIndexByNumber(1024), 9);
    EXPECT_EQ(R::ColorIndexByNumber(0), 0);
    EXPECT_EQ(R::MergeFactor(2), 2);
    // Three merging blocks already give a factor of 4, and a group of five gives no more.
    EXPECT_EQ(R::MergeFactor(3), 4);
    EXPECT_EQ(R::MergeFactor(4), 4);
    EXPECT_EQ(R::MergeFactor(5), 4);
}

TEST(X2BlockRules, LaunchTargetsAndLandingRows) {
    const auto b = Board({
        {2, 8, 0},
        {4, 0, 0},
        {0, 0, 0},
    });
    EXPECT_TRUE(R::CanLaunchInto(b, 0, 4));   // row 1 holds the same number
    EXPECT_FALSE(R::CanLaunchInto(b, 0, 8));  // row 1 holds another number
    EXPECT_TRUE(R::CanLaunchInto(b, 1, 8));   // row 1 empty
    EXPECT_FALSE(R::CanLaunchInto(b, 3, 2));  // off the board
    // A block rises from row 0 to just below the lowest block of its column. Column 0 is filled
    // down to row 1, so the block stays in row 0 and has no ghost; column 2 is empty, so it
    // reaches row 2.
    EXPECT_EQ(R::LandingRow(b, 0), 0);
    EXPECT_EQ(R::LandingRow(b, 1), 1);
    EXPECT_EQ(R::LandingRow(b, 2), 2);
    EXPECT_EQ(R::GhostRow(b, 1), 1);
    EXPECT_EQ(R::GhostRow(b, 2), 2);
    EXPECT_EQ(R::GhostRow(b, 0), std::nullopt);
}

TEST(X2BlockRules, AFullBoardIsOverOnlyWithoutARowOneMatch) {
    const auto full = Board({
        {2, 4, 8},
        {16, 32, 64},
        {0, 0, 0},
    });
    EXPECT_TRUE(R::IsNoSpaceLeft(full, 2));    // 2 is not in row 1
    EXPECT_FALSE(R::IsNoSpaceLeft(full, 32));  // the middle column takes a 32
    // With no number to launch, no match can help and only an empty cell would.
    EXPECT_TRUE(R::IsNoSpaceLeft(full, std::nullopt));
    const auto gap = Board({
        {2, 4, 8},
        {16, 0, 64},
        {0, 0, 0},
    });
    EXPECT_FALSE(R::IsNoSpaceLeft(gap, 2));
}

TEST(X2BlockRules, CentresAfterLanding) {
    const auto adj = SquareNeighbours(3, 4);
    // Only the block above is equal: it absorbs the landed block.
    auto above = Board({{0, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, 0, 0}});
    // The upper cell comes first, so it is planned first as a centre and draws in the landed
    // block.
    EXPECT_EQ(R::CentresAfterLanding(above, {1, 1}, adj), (std::vector<Cell>{{1, 2}, {1, 1}}));
    // Equal above and to the left: the landed block is the centre.
    auto twoSides = Board({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {0, 0, 0}});
    EXPECT_EQ(R::CentresAfterLanding(twoSides, {1, 1}, adj), (std::vector<Cell>{{1, 1}}));
    // The only equal neighbour is beside it: the landed block is the centre.
    auto side = Board({{0, 0, 0}, {0, 0, 0}, {4, 4, 0}, {0, 0, 0}});
    EXPECT_EQ(R::CentresAfterLanding(side, {1, 1}, adj), (std::vector<Cell>{{1, 1}}));
}

TEST(X2BlockRules, MergeGroupsOfTheDirectRing) {
    const auto adj = SquareNeighbours(3, 4);
    struct Case {
        const char* name;
        Grid<int64_t> board;
        size_t areaSize;
    } cases[] = {
        {"above and left", Board({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {0, 0, 0}}), 3},
        {"above, left, right", Board({{0, 0, 0}, {0, 4, 0}, {4, 4, 4}, {0, 0, 0}}), 4},
        {"all four", Board({{0, 0, 0}, {0, 4, 0}, {4, 4, 4}, {0, 4, 0}}), 5},
        // Not a flood fill: the 4 beside the partner above stays out.
        {"ring only", Board({{0, 0, 0}, {4, 4, 0}, {4, 4, 0}, {0, 0, 0}}), 3},
    };
    for (auto& c : cases) {
        std::vector<Cell> merging;
        // `merging` is filled by the call: each cell of a planned group is added, which is why its
        // size is compared with the area's below.
        auto groups = R::PlanMergeStep(c.board, {{1, 1}}, merging, adj);
        ASSERT_EQ(groups.size(), 1u) << c.name;
        EXPECT_EQ(groups[0].centre, (Cell{1, 1})) << c.name;
        EXPECT_EQ(groups[0].area.size(), c.areaSize) << c.name;
        EXPECT_EQ(groups[0].area[0], (Cell{1, 1})) << c.name;
        EXPECT_EQ(merging.size(), c.areaSize) << c.name;
    }
}

TEST(X2BlockRules, MergeStepSkipsPairsWaitingForTheBlockAboveAndRunningMerges) {
    const auto adj = SquareNeighbours(3, 4);
    auto pair = Board({{0, 0, 0}, {0, 8, 0}, {0, 8, 0}, {0, 0, 0}});
    std::vector<Cell> merging;
    // The lower block waits for the upper one, which then takes it.
    auto groups = R::PlanMergeStep(pair, {{1, 1}, {1, 2}}, merging, adj);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].centre, (Cell{1, 2}));
    EXPECT_EQ(groups[0].area, (std::vector<Cell>{{1, 2}, {1, 1}}));
    // A cell already merging is neither centre nor partner of another group.
    auto row = Board({{0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}});
    merging = {{0, 1}};
    // The left cell is taken, so the centre at column 1 gets only its right neighbour, and the
    // second candidate starts no group.
    groups = R::PlanMergeStep(row, {{1, 1}, {0, 1}}, merging, adj);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].area, (std::vector<Cell>{{1, 1}, {2, 1}}));
    // Empty cells and lone blocks start nothing.
    merging.clear();
    // Both cells hold 0; equal zeros around them are not a match.
    EXPECT_TRUE(R::PlanMergeStep(row, {{0, 2}, {1, 3}}, merging, adj).empty());
}

TEST(X2BlockRules, GravityPacksEveryColumnTowardsTheTop) {
    const auto b = Board({
        {0, 2, 0},
        {4, 0, 0},
        {0, 8, 0},
        {16, 0, 32},
    });
    auto moves = R::PlanGravity(b);
    std::vector<std::pair<Cell, Cell>> got;
    for (auto& m : moves) got.push_back({m.from, m.to});
    // Columns go left to right and each is worked from the top down, so every target is free when
    // its move is made. In column 0 the 4 goes to row 3 first, then the 16 from row 0 to row 2.
    const std::vector<std::pair<Cell, Cell>> want = {
        {{0, 2}, {0, 3}},
        {{0, 0}, {0, 2}},
        {{1, 1}, {1, 2}},
        {{2, 0}, {2, 3}},
    };
    EXPECT_EQ(got, want);
    EXPECT_TRUE(R::PlanGravity(Board({{2, 4}, {8, 0}, {0, 0}})).empty());
}

TEST(X2BlockRules, EqualNeighbourhoodsKeepTheGivenCellsFirst) {
    const auto adj = SquareNeighbours(2, 3);
    const auto b = Board({{2, 2}, {4, 0}, {0, 0}});
    auto all = R::WithEqualNeighbourhoods(b, {{0, 2}, {1, 1}}, adj);
    // The given cells lead, then each one's equal neighbourhood follows, itself included, so
    // repeats are kept. The 2 at the top left adds its equal on the right; the empty cell adds
    // only itself.
    EXPECT_EQ(all, (std::vector<Cell>{{0, 2}, {1, 1}, {0, 2}, {1, 2}, {1, 1}}));
}

TEST(X2BlockRules, UnlockRewardsAndComboTexts) {
    EXPECT_EQ(R::UnlockReward(512, 40), 40);
    // The first step above 512 adds 5 and each further doubling adds twice as much as the last: 5,
    // 10, 20, 40 on top of the base 40.
    EXPECT_EQ(R::UnlockReward(1024, 40), 45);
    EXPECT_EQ(R::UnlockReward(2048, 40), 55);
    EXPECT_EQ(R::UnlockReward(4096, 40), 75);
    EXPECT_EQ(R::UnlockReward(8192, 40), 115);
    // 2 to the 31st no longer fits a signed 32-bit integer, so this checks that the reward keeps
    // growing past that limit.
    EXPECT_GT(R::UnlockReward(int64_t(1) << 31, 40), R::UnlockReward(int64_t(1) << 30, 40));
    EXPECT_EQ(R::ComboMessage(3), "");
    EXPECT_EQ(R::ComboMessage(4), "Combo X4\nCool!");
    EXPECT_EQ(R::ComboMessage(5), "Combo X5\nGreat!");
    EXPECT_EQ(R::ComboMessage(6), "Combo X6\nWonderful!");
    EXPECT_EQ(R::ComboMessage(9), "Combo X9\nExcellent!");
}
