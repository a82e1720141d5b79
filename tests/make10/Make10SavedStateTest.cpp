/*
 * Starts Make10 from stored states with one impossible brick each and checks that a new game
 * replaces them while the best score lives on.
 */
#include <gtest/gtest.h>

#include "Make10Fixture.h"

// Line sums of numbers far past the game's would overflow; such a state starts a new game.
TEST_F(Make10Test, AStoredStateOutsideTheRulesStartsANewGame) {
    struct Case {
        const char* what;
        int64_t cell;
    } cases[] = {
        {"a brick past the game's numbers", int64_t(1) << 62},
        {"a negative brick", -5},
        {"a brick past the target", 11},
    };
    for (const Case& c : cases) {
        GameStateMake10 stored;
        std::vector<int64_t> field(36, 0);
        field[0] = c.cell;
        stored.SetField(field);
        stored.SetScore(21);
        FigureState bar;
        bar.State = {3, 2};
        stored.SetFigures({0, 0, 0}, {bar, bar, bar}, {0, 0, 0});
        Prefs::DeleteAll();
        Prefs::SetString("Make10", stored.ToJsonText());
        // Progress already loaded is dropped, so that StartBoard has to read the text stored just
        // above.
        PlayerProgress::ResetCurrent();
        Log::Capture log;
        GameController_Make10* board = StartBoard();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is replaced by a new game")) << c.what;
        EXPECT_EQ(board->gameState->Score(), 0) << c.what;
        // SetScore(21) also raised the stored top score, which must outlive the rejected board.
        EXPECT_EQ(board->gameState->TopScore(), 21) << c.what;
        EXPECT_FALSE(board->field.at({0, 0})) << c.what;
        // The board goes before the next case stores its state and starts another.
        DestroyImmediate(board->gameObject());
    }
}
