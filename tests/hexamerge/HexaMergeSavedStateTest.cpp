/*
 * Puts a saved game with one number the rules do not allow into the preferences, starts the real
 * board on it, and expects a warning and a fresh deal that keeps only the best score. The last
 * test needs no engine and checks the upper limit of a merge.
 */
#include <gtest/gtest.h>

#include "HexaMergeFixture.h"
#include "engine/Json.h"

namespace {
// Score and best score differ, so a reset of one can be told from the loss of the other.
Json HexState(std::vector<int64_t> field, std::vector<int64_t> next) {
    return Json{{"score", 30},
                {"topScore", 90},
                {"field", field},
                {"nextBricks", next},
                {"fieldSaves", Json::array()},
                {"isGameOver", false},
                {"themeId", ""},
                {"playCount", 0}};
}
}  // namespace

TEST_F(HexaMergeTest, AStoredStateOutsideTheRulesStartsANewGame) {
    // One entry for each of the 5 x 6 cells, stored by column: index 7 is 1 * 6 + 1, the cell (1,
    // 1).
    std::vector<int64_t> field(30, 0);
    auto with = [&](int64_t v) {
        std::vector<int64_t> f = field;
        f[7] = v;
        return f;
    };
    // Each case has a single fault. The two large values are powers of two, so only the limit can
    // rule them out.
    const std::pair<const char*, Json> cases[] = {
        {"a negative block", HexState(with(-8), {2, 4})},
        {"a block that is no power of two", HexState(with(12), {2, 4})},
        {"a block past the highest", HexState(with(int64_t(1) << 62), {2, 4})},
        {"an upcoming block past the highest", HexState(with(8), {2, int64_t(1) << 61})},
    };
    for (const auto& [what, state] : cases) {
        Engine::ResetAll();
        PlayerProgress::ResetCurrent();
        Prefs::SetString("HexaMerge", state.dump());
        // Capturing has to begin before the board starts, as the warning comes while it loads.
        Log::Capture log;
        GameControllerHexagonal* c = StartBoard();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is replaced by a new game")) << what;
        EXPECT_EQ(c->gameState->Score(), 0) << what;
        EXPECT_EQ(c->gameState->TopScore(), 90) << what;
        for (int x = 0; x < c->field.Width(); ++x)
            for (int y = 0; y < c->field.Height(); ++y)
                if (NumberedBrick* b = c->field(x, y).Get()) {
                    // A new deal goes up to 32.
                    EXPECT_LE(b->Number(), 32) << what << ": a fresh deal";
                }
    }
}

// Merging the highest block keeps it: the number stops there instead of overflowing.
TEST(HexaMergeRulesLimits, AMergeOfTheHighestBlocksStaysAtTheHighest) {
    HexaMergeRules::Numbers n(5, 6, 0);
    const int64_t top = HexaMergeRules::kMaxNumber;
    // (1, 1) touches both other cells, so the three form one group.
    n(1, 1) = n(1, 2) = n(2, 1) = top;
    const int64_t gained = HexaMergeRules::ResolveChain(n, {1, 1}, HexaMergeRules::Adjacency(5, 6), 3);
    EXPECT_EQ(n(1, 1), top);
    // The gain is the capped number too, not four times the highest.
    EXPECT_EQ(gained, top);
}
