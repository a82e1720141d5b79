#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Blocks1010Boards.h"
#include "engine/Random.h"
#include "games/blocks1010/Figures1010.h"

namespace {
std::set<std::pair<int, int>> AsSet(const std::vector<Cell>& cells) {
    std::set<std::pair<int, int>> s;
    for (Cell c : cells) s.insert({c.x, c.y});
    return s;
}
}  // namespace

TEST(Figures1010, CatalogueHasTheEightShapesWithTheirBlockCounts) {
    ASSERT_EQ(Figures1010::Count(), 8);
    const int blocks[] = {1, 2, 3, 4, 3, 4, 5, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Figures1010::BlockCount(i), blocks[i]) << i;
    // The corner: displayed row 0 (bottom) is full, the right column is full.
    EXPECT_TRUE(Figures1010::HasBlock(6, 0, 0));
    EXPECT_TRUE(Figures1010::HasBlock(6, 2, 2));
    EXPECT_FALSE(Figures1010::HasBlock(6, 2, 0));
    // The small corner: top row "#.", bottom row "##".
    EXPECT_TRUE(Figures1010::HasBlock(4, 1, 0));
    EXPECT_FALSE(Figures1010::HasBlock(4, 1, 1));
}

TEST(Blocks1010Rules, TurnedShapesCoverTheExpectedCells) {
    struct Case {
        int figure;
        float rotation;
        std::set<std::pair<int, int>> cells;
    } cases[] = {
        {1, 0, {{0, 0}, {1, 0}}},
        {1, 90, {{0, 0}, {0, 1}}},
        {3, 270, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        // "#." over "##": each counter-clockwise quarter turn moves the missing corner on by one.
        {4, 0, {{0, 0}, {1, 0}, {0, 1}}},    // missing upper right
        {4, 90, {{0, 0}, {1, 0}, {1, 1}}},   // missing upper left
        {4, 180, {{0, 1}, {1, 1}, {1, 0}}},  // missing lower left
        {4, 270, {{0, 0}, {0, 1}, {1, 1}}},  // missing lower right
        {6, 0, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {6, 180, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsSet(Blocks1010Rules::ShapeOffsets(c.figure, c.rotation)), c.cells)
            << "figure " << c.figure << " at " << c.rotation;
    EXPECT_TRUE(Blocks1010Rules::ShapeOffsets(8, 0).empty());
}

TEST(FigureFit, BlockOffsetsFromLaidOutPositionsRoundToCells) {
    // Blocks 60 units apart around the figure's centre, with float noise from the rotation.
    const std::vector<Vec2> positions{{-30, 0}, {30, 0}};
    auto offsets = FigureFit::BlockOffsets(positions, 90, {60, 60});
    EXPECT_EQ(AsSet(offsets), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(FigureFit::BlockOffsets(positions, 0, {0, 60}).empty());
}

TEST(FigureFit, FitNeedsEveryCellOnTheBoardAndEmpty) {
    const auto board = Board({
        "....",
        ".#..",
        "....",
    });
    const auto bar = Blocks1010Rules::ShapeOffsets(2, 0);  // ###
    EXPECT_TRUE(FigureFit::Fits(board, {1, 0}, bar));
    EXPECT_FALSE(FigureFit::Fits(board, {2, 0}, bar));   // last block off the right edge
    EXPECT_FALSE(FigureFit::Fits(board, {0, 1}, bar));   // over the brick
    EXPECT_FALSE(FigureFit::Fits(board, {-1, 0}, bar));  // first block off the left edge
    EXPECT_FALSE(FigureFit::Fits(board, {0, 0}, {}));    // an empty figure fits nowhere
    EXPECT_TRUE(FigureFit::FitsAnywhere(board, bar));
    EXPECT_FALSE(FigureFit::FitsAnywhere(board, Blocks1010Rules::ShapeOffsets(7, 0)));
}

TEST(FigureFit, GameIsOverOnlyWhenNoTrayFigureFits) {
    // A single hole: the 1 x 1 fits, the bars do not.
    const auto board = FullBut({{4, 4}});
    const auto single = Blocks1010Rules::ShapeOffsets(0, 0);
    const auto bar = Blocks1010Rules::ShapeOffsets(1, 0);
    const auto square = Blocks1010Rules::ShapeOffsets(5, 0);
    EXPECT_FALSE(FigureFit::IsGameOver(board, {bar, single, square}));
    EXPECT_TRUE(FigureFit::IsGameOver(board, {bar, {}, square}));
    // A hole of two fits the bar only when it is turned the right way.
    const auto pair = FullBut({{4, 4}, {4, 5}});
    EXPECT_TRUE(FigureFit::IsGameOver(pair, {bar}));
    EXPECT_FALSE(FigureFit::IsGameOver(pair, {Blocks1010Rules::ShapeOffsets(1, 90)}));
    // No figure at all (a tray being refilled) is not a loss.
    EXPECT_FALSE(FigureFit::IsGameOver(board, {{}, {}, {}}));
}

TEST(Blocks1010Rules, FullRowAndColumnShareTheirCrossingCellOnce) {
    // Row 3 and column 6 are full once (6, 3) is filled.
    Blocks1010Rules::Occupancy board(10, 10);
    for (int i = 0; i < 10; ++i) board(i, 3) = board(6, i) = true;
    board(6, 3) = false;
    auto before = Blocks1010Rules::FullLines(board);
    EXPECT_EQ(before.count, 0);
    EXPECT_TRUE(before.cells.empty());

    auto preview = Blocks1010Rules::LinesCompletedWith(board, {{6, 3}});
    board(6, 3) = true;
    auto lines = Blocks1010Rules::FullLines(board);
    EXPECT_EQ(lines.count, 2);
    ASSERT_EQ(lines.cells.size(), 19u);
    EXPECT_EQ(Blocks1010Rules::Score(lines), 19);
    EXPECT_EQ(Blocks1010Rules::DiamondReward(lines.count), 2);
    // The column comes first (y ascending), then the row's other cells (x ascending).
    EXPECT_EQ(lines.cells[0], (Cell{6, 0}));
    EXPECT_EQ(lines.cells[9], (Cell{6, 9}));
    EXPECT_EQ(lines.cells[10], (Cell{0, 3}));
    EXPECT_EQ(lines.cells[18], (Cell{9, 3}));
    EXPECT_EQ(preview.count, lines.count);
    EXPECT_EQ(AsSet(preview.cells), AsSet(lines.cells));
}

TEST(Blocks1010Rules, RewardsAndPitchesFollowTheLineAndCellCounts) {
    EXPECT_EQ(Blocks1010Rules::DiamondReward(0), 0);
    EXPECT_EQ(Blocks1010Rules::DiamondReward(1), 0);
    EXPECT_EQ(Blocks1010Rules::DiamondReward(3), 3);
    EXPECT_FLOAT_EQ(Blocks1010Rules::MatchingPitch(10), 1.125f);
    EXPECT_FLOAT_EQ(Blocks1010Rules::MatchingPitch(80), 1.5f);
    EXPECT_FLOAT_EQ(Blocks1010Rules::CollectPitch(2), 1.1f);
    EXPECT_FLOAT_EQ(Blocks1010Rules::CollectPitch(20), 1.5f);
}

TEST(Blocks1010Rules, DealtTraysHoldDistinctShapesAndValidRotationsAndColours) {
    Random::Seed(7);
    bool sawSingle = false;
    for (int round = 0; round < 300; ++round) {
        std::vector<int> tray{-1, -1, -1};
        for (int& slot : tray) slot = Blocks1010Rules::DrawFigureIndex(tray);
        std::set<int> shapes(tray.begin(), tray.end());
        ASSERT_EQ(shapes.size(), 3u) << round;
        for (int f : tray) ASSERT_TRUE(Figures1010::IsValidIndex(f));
        sawSingle |= shapes.count(0) > 0;
        const float r = Blocks1010Rules::DrawRotation();
        ASSERT_TRUE(r == 0 || r == 90 || r == 180 || r == 270) << r;
        const int color = Blocks1010Rules::DrawColor(9);
        ASSERT_GE(color, 1);
        ASSERT_LE(color, 8);
    }
    EXPECT_TRUE(sawSingle);
    EXPECT_EQ(Blocks1010Rules::DrawColor(0), 1);
    // A refill keeps clear of the figures the other slots still show.
    for (int round = 0; round < 100; ++round) {
        const int f = Blocks1010Rules::DrawFigureIndex({3, -1, 5});
        ASSERT_NE(f, 3);
        ASSERT_NE(f, 5);
    }
}
