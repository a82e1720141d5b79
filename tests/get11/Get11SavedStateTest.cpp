/*
 * Writes a saved game by hand, lets the board resume from it, and checks that merging two bricks
 * at kMaxNumber leaves the number unchanged while both still count for the score.
 */
#include <gtest/gtest.h>

#include "Get11Fixture.h"
#include "engine/Json.h"

namespace {
Json Stored(const std::vector<int64_t>& field, const Json& saves = Json::array()) {
    return Json{{"score", 12},         {"topScore", 40},      {"field", field}, {"nextBricks", Json::array()},
                {"fieldSaves", saves}, {"isGameOver", false}, {"themeId", ""},  {"playCount", 0}};
}

std::vector<int64_t> Full(int64_t v, int64_t first) {
    std::vector<int64_t> field(25, v);
    field[0] = first;
    return field;
}
}  // namespace

// The highest number keeps its value when merged again.
TEST_F(Get11Test, AMergeAtTheHighestNumberKeepsIt) {
    const int64_t top = Get11Rules::kMaxNumber;
    std::vector<int64_t> field = Full(0, top);
    field[1] = top;                                                               // (0, 0) and (0, 1)
    // A field index is x * 5 + y, so one cell up adds 1 and one cell right adds 5. Both are odd,
    // so neighbours always differ in i % 2 and get different numbers.
    for (size_t i = 2; i < field.size(); ++i) field[i] = 1 + int64_t(i % 2) * 2;  // 1 and 3, no pairs
    Prefs::SetString("Get11Blocks", Stored(field).dump());
    GameController_Get11* c = StartBoard();
    ASSERT_EQ(c->Numbers()(0, 0), top);
    TapCell(c, {0, 0});
    WaitIdle(c);
    EXPECT_EQ(c->Numbers()(0, 0), top);
    EXPECT_EQ(c->gameState->Score(), 12 + 2 * top);
}
