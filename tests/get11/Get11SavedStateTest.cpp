/*
 * Starts the Get11 board from states written straight into Prefs. A state with numbers or undo
 * snapshots outside the rules gives way to a new game that keeps the best score, while one holding
 * the highest number is played on. The state has to be in Prefs before StartBoard, because the
 * board loads it while starting.
 */
#include <gtest/gtest.h>

#include "Get11Fixture.h"
#include "engine/Json.h"

namespace {
Json Stored(const std::vector<int64_t>& field, const Json& saves = Json::array()) {
    return Json{{"score", 12},         {"topScore", 40},      {"field", field}, {"nextBricks", Json::array()},
                {"fieldSaves", saves}, {"isGameOver", false}, {"themeId", ""},  {"playCount", 0}};
}

// The 25 cells are the 5 by 5 board; index 0 is cell (0, 0).
std::vector<int64_t> Full(int64_t v, int64_t first) {
    std::vector<int64_t> field(25, v);
    field[0] = first;
    return field;
}
}  // namespace

TEST_F(Get11Test, AStoredStateOutsideTheRulesStartsANewGame) {
    const std::pair<const char*, Json> cases[] = {
        {"a negative number", Stored(Full(2, -3))},
        {"a number past the highest", Stored(Full(2, int64_t(1) << 62))},
        {"an undo snapshot past the highest",
         Stored(Full(2, 1), Json::array({{{"score", 1}, {"field", Full(2, Get11Rules::kMaxNumber + 1)}}}))},
        {"an undo snapshot of another board size",
         Stored(Full(2, 1), Json::array({{{"score", 1}, {"field", {1, 2, 3}}}}))},
    };
    for (const auto& [what, state] : cases) {
        // Engine and progress are reset first, so that nothing of the case before carries over
        // into this one.
        Engine::ResetAll();
        PlayerProgress::ResetCurrent();
        Prefs::SetString("Get11Blocks", state.dump());
        Log::Capture log;
        GameController_Get11* c = StartBoard();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is replaced by a new game")) << what;
        EXPECT_EQ(c->gameState->Score(), 0) << what;
        EXPECT_EQ(c->gameState->TopScore(), 40) << what;
        EXPECT_TRUE(c->gameState->FieldSaves().empty()) << what;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const int64_t n = c->Numbers()(x, y);
                EXPECT_TRUE(n >= 1 && n <= 5) << what << ": a fresh deal";
            }
    }
}

// The highest number keeps its value when merged again.
TEST_F(Get11Test, AMergeAtTheHighestNumberKeepsIt) {
    const int64_t top = Get11Rules::kMaxNumber;
    // The list runs column by column: (x, y) is index x * 5 + y. Neighbours lie 1 or 5 apart,
    // which flips the parity, so the 1s and 3s filled in below alternate.
    std::vector<int64_t> field = Full(0, top);
    field[1] = top;                                                               // (0, 0) and (0, 1)
    for (size_t i = 2; i < field.size(); ++i) field[i] = 1 + int64_t(i % 2) * 2;  // 1 and 3, no pairs
    Prefs::SetString("Get11Blocks", Stored(field).dump());
    GameController_Get11* c = StartBoard();
    ASSERT_EQ(c->Numbers()(0, 0), top);
    TapCell(c, {0, 0});
    WaitIdle(c);
    EXPECT_EQ(c->Numbers()(0, 0), top);
    // The two merged cells add 2 * top to the stored score of 12.
    EXPECT_EQ(c->gameState->Score(), 12 + 2 * top);
}
