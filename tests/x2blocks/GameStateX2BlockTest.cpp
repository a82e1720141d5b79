/*
 * Checks the stored JSON form of the X2Blocks game state by writing a filled state out and reading
 * it back, and by reading texts with fields missing or mistyped.
 */
#include <gtest/gtest.h>

#include "games/x2blocks/GameState_X2Block.h"

TEST(GameStateX2Block, StoredFormRoundTripsWithTheLauncherAfterTheBaseFields) {
    GameState_X2Block s;
    s.SetScore(120);
    s.SetField({0, 2, 4, 0, 0, 8});
    s.SetReadyBlockNumber(16);
    s.SetNextBlockNumber(4);
    s.AddGameStateToSaveList();
    const std::string text = s.ToJsonText();
    // The closing brace in the expected text pins the two launcher numbers to the very end,
    // directly after `playCount`.
    EXPECT_NE(text.find("\"playCount\":0,\"readyBlockNumber\":16,\"nextBlockNumber\":4}"), std::string::npos)
        << text;

    GameState_X2Block back;
    std::string error;
    ASSERT_TRUE(back.FromJsonText(text, &error)) << error;
    // Comparing whole texts covers the fields that have no check of their own here.
    EXPECT_EQ(back.ToJsonText(), text);
    EXPECT_EQ(back.ReadyBlockNumber(), 16);
    EXPECT_EQ(back.NextBlockNumber(), 4);
}

TEST(GameStateX2Block, MissingLauncherKeepsDefaultsAndWrongTypesFail) {
    GameState_X2Block s;
    std::string error;
    ASSERT_TRUE(s.FromJsonText(R"({"score":5})", &error));
    EXPECT_EQ(s.NextBlockNumber(), 2);
    // The quoted "8" is a string, so reading fails instead of converting it, and the error names
    // the field.
    EXPECT_FALSE(s.FromJsonText(R"({"readyBlockNumber":"8"})", &error));
    EXPECT_NE(error.find("readyBlockNumber"), std::string::npos);
}
