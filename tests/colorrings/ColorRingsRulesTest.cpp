/*
 * Tests the ring rules as pure functions on a 3 x 3 board, with no engine or controller involved.
 * A move's flow is covered in parts: CanMerge and Merge place a piece, FindLines reports lines,
 * CountAndClear removes their rings, and Score and DiamondReward turn the counts into rewards.
 * NextPiece is random, so its tests either assert what must hold for every draw or seed the
 * generator and compare frequencies within a tolerance.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Random.h"
#include "games/colorrings/ColorRingsRules.h"

namespace {
using R = ColorRingsRules;
using Places = R::Places;
// A place holds a colour index or this empty value; index 0 of a cell is the big ring, index 1 the
// middle ring.
constexpr int E = R::kEmpty;
constexpr int kRed = 0, kBlue = 1, kGreen = 2, kGold = 3;

R::Board Empty() {
    return R::Board(3, 3, R::kFree);
}

// Every place filled with colours that never make a line (columns alternate their pattern).
R::Board FullWithoutLines() {
    // Big rings use colours 0 to 3 and middle rings 4 to 7, so no colour appears in both sizes.
    // Column x = 0 has big rings 0, 2, 0 and middle rings 4, 5, 6; row y = 0 has 0, 1, 2 and 4, 6,
    // 4. Both diagonals are mixed as well, so no line exists.
    R::Board b = Empty();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) b(x, y) = {(x + 2 * y) % 4, 4 + (2 * x + y) % 4};
    return b;
}
}  // namespace

TEST(ColorRingsRules, CanMergeAndMergeFollowThePlaces) {
    struct Case {
        Places cell, piece;
        bool fits;
        Places merged;
    } cases[] = {
        {{2, E}, {E, 4}, true, {2, 4}},   // a middle ring into a cell with only a big ring
        {{2, E}, {3, E}, false, {3, E}},  // two big rings never share a cell
        {{E, 5}, {1, E}, true, {1, 5}},
        {{E, 5}, {1, 6}, false, {1, 6}},  // any taken place refuses a two-ring piece
        {{E, E}, {1, 6}, true, {1, 6}},
        {{3, 7}, {E, E}, true, {3, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::CanMerge(c.cell, c.piece), c.fits) << c.cell[0] << "," << c.cell[1];
        Places cell = c.cell;
        // Merge runs even when the piece does not fit, and the expected values show that it does
        // not check: {2, E} with {3, E} becomes {3, E}, losing the old ring. Callers must ask
        // CanMerge first. An empty piece fits even a full cell and changes nothing.
        R::Merge(cell, c.piece);
        EXPECT_EQ(cell, c.merged);
    }
}

// The order inside a line matters as much as the order of the lines, because a line takes its
// colours from its first cell.
TEST(ColorRingsRules, TheEightLinesComeColumnsRowsThenBothDiagonals) {
    const auto lines = R::AllLines(3, 3);
    const std::vector<std::vector<Cell>> expected = {
        {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}},
        {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 2}, {1, 2}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}}, {{0, 2}, {1, 1}, {2, 0}},
    };
    EXPECT_EQ(lines, expected);
}

// The score is the number of distinct rings removed times the number of lines. Three lines through
// the centre remove seven rings, the shared one counted once, for 7 x 3 = 21. A row complete in
// two colours is still a single line: six rings, 6 points. Diamonds start at two lines: 0, 2 and 3
// for one, two and three.
TEST(ColorRingsRules, LinesScoreRingsTimesLinesAndEachRingOnce) {
    struct Case {
        const char* what;
        std::map<std::pair<int, int>, Places> cells;
        int lines;
        int rings;
        int diamonds;
    } cases[] = {
        {"one row of single red rings",
         {{{0, 1}, {kRed, E}}, {{1, 1}, {E, kRed}}, {{2, 1}, {kRed, E}}},
         1,
         3,
         0},
        {"a middle ring counts like a big ring",
         {{{1, 0}, {E, kRed}}, {{1, 1}, {E, kRed}}, {{1, 2}, {E, kRed}}},
         1,
         3,
         0},
        {"a red row and a red column crossing in one cell",
         {{{0, 0}, {kRed, E}},
          {{1, 0}, {kRed, E}},
          {{2, 0}, {kRed, kBlue}},
          {{2, 1}, {E, kRed}},
          {{2, 2}, {kRed, E}}},
         2,
         5,
         2},
        {"three lines through the centre",
         {{{0, 1}, {kRed, E}},
          {{1, 1}, {kRed, E}},
          {{2, 1}, {kRed, E}},
          {{1, 0}, {E, kRed}},
          {{1, 2}, {E, kRed}},
          {{0, 0}, {kRed, E}},
          {{2, 2}, {E, kRed}}},
         3,
         7,
         3},
        {"both rings of the first cell complete the line",
         {{{0, 2}, {kRed, kBlue}}, {{1, 2}, {kBlue, kRed}}, {{2, 2}, {kRed, kBlue}}},
         1,
         6,
         0},
        {"two red rings in one cell of a red line",
         {{{0, 0}, {kRed, kRed}}, {{1, 1}, {kRed, E}}, {{2, 2}, {E, kRed}}},
         1,
         4,
         0},
        {"two colours but no line",
         {{{0, 0}, {kRed, E}}, {{1, 0}, {kBlue, E}}, {{2, 0}, {kRed, E}}},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        R::Board board = Empty();
        for (const auto& [xy, places] : c.cells) board(xy.first, xy.second) = places;
        // All lines are found before anything is cleared. In the crossing case, clearing the row
        // first would take the red ring at (2, 0) that the column also needs.
        const auto lines = R::FindLines(board);
        ASSERT_EQ(int(lines.size()), c.lines) << c.what;
        const int rings = R::CountAndClear(board, lines);
        EXPECT_EQ(rings, c.rings) << c.what;
        EXPECT_EQ(R::Score(rings, int(lines.size())), int64_t(c.rings) * c.lines) << c.what;
        EXPECT_EQ(R::DiamondReward(int(lines.size())), c.diamonds) << c.what;
        // Nothing of a cleared colour is left in the lines' cells; other rings stay.
        for (const auto& line : lines)
            for (Cell cell : line.cells)
                for (int color : line.colors) EXPECT_NE(board.at(cell)[0], color) << c.what;
        if (c.lines == 0) {
            EXPECT_EQ(board(0, 0), (Places{kRed, E})) << c.what;
        }
    }
    // The crossing case in numbers: (3 + 2) x 2.
    R::Board cross = Empty();
    cross(0, 0) = {kRed, E};
    cross(1, 0) = {kRed, E};
    cross(2, 0) = {kRed, kBlue};
    cross(2, 1) = {E, kRed};
    cross(2, 2) = {kRed, E};
    const auto lines = R::FindLines(cross);
    EXPECT_EQ(R::Score(R::CountAndClear(cross, lines), int(lines.size())), 10);
    // Only the red big ring leaves the corner; blue is not a colour of either line, so the middle
    // ring stays.
    EXPECT_EQ(cross(2, 0), (Places{E, kBlue}));
}

TEST(ColorRingsRules, ALineListsTheFirstCellsColoursInPlaceOrderRepeatsKept) {
    R::Board board = Empty();
    board(0, 0) = {kRed, kRed};
    board(0, 1) = {kRed, E};
    board(0, 2) = {E, kRed};
    const auto lines = R::FindLines(board);
    ASSERT_EQ(lines.size(), 1u);
    // The repeat stays in the list but must not inflate the count: the case above with two red
    // rings in one cell expects four rings, each taken once.
    EXPECT_EQ(lines[0].colors, (std::vector<int>{kRed, kRed}));
    EXPECT_EQ(lines[0].cells, (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(ColorRingsRules, TheBoardIsFullOnlyWhenAllEighteenPlacesAre) {
    R::Board board = FullWithoutLines();
    EXPECT_TRUE(R::FindLines(board).empty());
    EXPECT_TRUE(R::IsFull(board));
    EXPECT_EQ(R::MaxRingsCanSpawnInNext(board), 0);
    for (int place = 0; place < 2; ++place) {
        R::Board open = board;
        // Opens one place of cell (2, 1) at a time: {0, 5} becomes {E, 5}, then {0, E}. Either way
        // only a one-ring piece can be placed.
        open(2, 1)[size_t(place)] = E;
        EXPECT_FALSE(R::IsFull(open));
        EXPECT_EQ(R::MaxRingsCanSpawnInNext(open), 1);
        // The next piece fits the one free place.
        for (int i = 0; i < 20; ++i) {
            // Drawn repeatedly because the piece is random and each draw has to fit.
            const Places piece = R::NextPiece(open, {0, 1, 2}, {1, 1, 1});
            EXPECT_TRUE(R::CanMerge(open(2, 1), piece));
            EXPECT_EQ(R::FreePlaces(piece), 1);
        }
    }
    EXPECT_TRUE(R::IsEmpty(Empty()));
    EXPECT_EQ(R::MaxRingsCanSpawnInNext(Empty()), 2);
}

TEST(ColorRingsRules, ColoursInPlayGrowWithTheThresholdsReached) {
    const std::vector<int> thresholds = {50, 150};
    const std::pair<int64_t, int> cases[] = {{0, 3}, {49, 3}, {50, 4}, {149, 4}, {150, 5}, {100000, 5}};
    // Each threshold reached adds one colour to the starting three, and reaching it exactly
    // counts: 49 gives 3, 50 gives 4.
    for (auto [score, colors] : cases) EXPECT_EQ(R::ColorsInPlay(score, 3, 8, thresholds), colors) << score;
    // Never above the maximum, never below zero.
    EXPECT_EQ(R::ColorsInPlay(1000, 3, 4, {1, 2, 3, 4}), 4);
    // A negative starting count is raised to zero.
    EXPECT_EQ(R::ColorsInPlay(0, -2, 8, {}), 0);
    EXPECT_EQ(R::ColorsInPlay(0, 3, 8, {}), 3);
}

TEST(ColorRingsRules, PiecesOfOneAndTwoRingsComeEquallyOftenWhenACellHasTwoFreePlaces) {
    Random::Seed(7);
    R::Board board = FullWithoutLines();
    board(0, 0) = R::kFree;  // the only cell with two free places
    board(1, 2)[0] = E;      // and one with a free big place
    int one = 0, two = 0;
    std::set<int> placesOfSingles;
    for (int i = 0; i < 4000; ++i) {
        const Places piece = R::NextPiece(board, {0, 1, 2, 3}, {1, 1, 1, 1});
        // Counts the rings from the free places: a piece with one free place carries one ring.
        const int rings = 2 - R::FreePlaces(piece);
        ASSERT_GE(rings, 1);
        if (rings == 2) {
            ++two;
            EXPECT_NE(piece[0], piece[1]);  // never the same colour twice
        } else {
            ++one;
            // Records which place a single ring used, 0 for big and 1 for middle. Cell (0, 0) is
            // open in both, so both must turn up.
            placesOfSingles.insert(piece[0] != E ? 0 : 1);
        }
        // It always fits the cell it was modelled on.
        EXPECT_TRUE(R::CanMerge(board(0, 0), piece) || R::CanMerge(board(1, 2), piece));
    }
    // Over 4000 draws the share of an even split strays by about 0.008, so 0.04 leaves ample room
    // while still exposing a skewed choice.
    EXPECT_NEAR(double(one) / (one + two), 0.5, 0.04);
    EXPECT_EQ(placesOfSingles, (std::set<int>{0, 1}));
}

TEST(ColorRingsRules, WithoutACellOfTwoFreePlacesEveryPieceHasOneRingInAFreePlace) {
    Random::Seed(3);
    R::Board board = FullWithoutLines();
    // With only middle places open, a big ring would fit nowhere, so every piece must be {E,
    // colour}.
    board(1, 1)[1] = E;  // middle places only
    board(2, 0)[1] = E;
    for (int i = 0; i < 500; ++i) {
        const Places piece = R::NextPiece(board, {0, 1, 2}, {1, 1, 1});
        EXPECT_EQ(piece[0], E);
        EXPECT_NE(piece[1], E);
    }
    // A full board still deals a middle ring: the game is over, but the tray is never blank.
    const Places last = R::NextPiece(FullWithoutLines(), {0, 1, 2}, {1, 1, 1});
    EXPECT_EQ(last[0], E);
    EXPECT_NE(last[1], E);
}

TEST(ColorRingsRules, ColoursAreDrawnByWeightFromTheColoursInPlay) {
    Random::Seed(21);
    R::Board board = FullWithoutLines();
    // The only open place is a big one, so place 0 of each piece holds the drawn colour and can
    // serve as the key of the tally.
    board(0, 0)[0] = E;  // single rings only
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[R::NextPiece(board, {kRed, kBlue, kGreen}, {3, 1, 0})[0]];
    EXPECT_EQ(seen.count(kGold), 0u);
    EXPECT_EQ(seen.count(kGreen), 0u);
    // Weights 3, 1, 0 give red 3 / (3 + 1 + 0) = 0.75, about 4500 of 6000 draws. A weight of zero
    // keeps green out although it is in play, and gold is not in the list at all.
    EXPECT_NEAR(double(seen[kRed]) / 6000, 0.75, 0.03);
    // No colours in play: the piece stays empty rather than inventing one.
    EXPECT_EQ(R::NextPiece(Empty(), {}, {}), R::kFree);
}

// The expected values follow 1 + 0.05 per line: two lines give 1.1 and ten give 1.5. Forty would
// give 3.0 and is held at the cap.
TEST(ColorRingsRules, TheCollectSoundRisesWithTheLinesUpToOneAndAHalf) {
    EXPECT_FLOAT_EQ(R::CollectPitch(2), 1.1f);
    EXPECT_FLOAT_EQ(R::CollectPitch(3), 1.15f);
    EXPECT_FLOAT_EQ(R::CollectPitch(10), 1.5f);
    EXPECT_FLOAT_EQ(R::CollectPitch(40), 1.5f);
}
