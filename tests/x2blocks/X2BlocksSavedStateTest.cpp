/*
 * Each test stores a game as JSON under the "X2Blocks" preference and only then calls StartBoard,
 * because the board takes its state from the preference as it starts. The checks then compare the
 * resumed board and its scores with what was stored. The last test also plays a launch and reads
 * the preference back, so the saved copy is held to the same limits as the live one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "X2BlocksFixture.h"
#include "engine/Json.h"

namespace {
constexpr int kColumns = 5, kRows = 7;

// A stored board: `cells` at (x, y), every other cell empty; index x × rows + y.
std::vector<int64_t> Field(std::initializer_list<std::pair<Cell, int64_t>> cells) {
    std::vector<int64_t> field(kColumns * kRows, 0);
    // With 7 rows, cell (1, 6) lands at 1 × 7 + 6 = 13. y = 6 is the top row, which Board()
    // returns as row 0.
    for (auto [c, v] : cells) field[size_t(c.x * kRows + c.y)] = v;
    return field;
}

Json StoredState(const std::vector<int64_t>& field, int64_t ready, int64_t score = 10, int64_t top = 50) {
    return Json{{"score", score},
                {"topScore", top},
                {"field", field},
                {"nextBricks", Json::array()},
                {"fieldSaves", Json::array()},
                {"isGameOver", false},
                {"themeId", ""},
                {"playCount", 0},
                {"readyBlockNumber", ready},
                {"nextBlockNumber", 2}};
}

// What the preferences hold for the board now.
GameState_X2Block Stored() {
    GameState_X2Block state;
    // A failed read marks the test as failed but does not stop it, so the caller still gets a
    // state to check.
    EXPECT_TRUE(state.FromJsonText(Prefs::GetString("X2Blocks", ""), nullptr));
    return state;
}

bool NothingNegative(const GameState_X2Block& s) {
    // An empty list passes, so a state without next bricks or snapshots is fine.
    auto ok = [](const std::vector<int64_t>& v) {
        return std::all_of(v.begin(), v.end(), [](int64_t n) { return n >= 0; });
    };
    bool fine = s.Score() >= 0 && s.TopScore() >= 0 && ok(s.GetField()) && ok(s.GetNextBricks()) &&
                s.ReadyBlockNumber() >= 0 && s.NextBlockNumber() >= 0;
    for (const GameSave& save : s.FieldSaves()) fine = fine && save.score >= 0 && ok(save.field);
    return fine;
}
}  // namespace

TEST_F(X2BlocksTest, ValidSavedGamesStillResume) {
    const int64_t top = X2BlockRules::kMaxNumber;
    Prefs::SetString("X2Blocks", StoredState(Field({{{0, 6}, top}, {{1, 6}, 1024}}), 2, 99, 99).dump());
    GameController_X2Block* c = StartBoard();
    EXPECT_EQ(Board(c)[0], (std::vector<int64_t>{top, 1024, 0, 0, 0}));
    EXPECT_EQ(c->gameState->Score(), 99);
}

// Out-of-range scores are read as the nearest sound value and the game goes on.
TEST_F(X2BlocksTest, ScoresAreReadWithinTheirRange) {
    // Both scores are below zero and come back as 0, while the 8 must stay on the board.
    Prefs::SetString("X2Blocks", StoredState(Field({{{0, 6}, 8}}), 2, -40, -7).dump());
    GameController_X2Block* c = StartBoard();
    EXPECT_EQ(Board(c)[0], (std::vector<int64_t>{8, 0, 0, 0, 0}));
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 0);
}

// The highest block and the highest score are where the doubling and the adding stop.
TEST_F(X2BlocksTest, MergesAndScoresStopAtTheirMaximum) {
    const int64_t top = X2BlockRules::kMaxNumber;
    // This leaves room for 5 points, so a larger gain has to stop exactly at the maximum.
    const int64_t nearMax = GameState::kMaxScore - 5;
    Prefs::SetString("X2Blocks", StoredState(Field({{{0, 6}, top}}), top, nearMax, nearMax).dump());
    GameController_X2Block* c = StartBoard();
    // Stops here if the launcher did not resume with the highest block, since the launch below
    // depends on it.
    ASSERT_EQ(c->readyBlock->Number(), top);
    Launch(c, 0);
    EXPECT_EQ(Board(c)[0][0], top);
    EXPECT_EQ(c->gameState->Score(), GameState::kMaxScore);
    EXPECT_EQ(c->gameState->TopScore(), GameState::kMaxScore);
    const GameState_X2Block stored = Stored();
    EXPECT_TRUE(NothingNegative(stored));
    EXPECT_EQ(stored.Score(), GameState::kMaxScore);
}
