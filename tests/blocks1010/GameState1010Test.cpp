/*
 * Checks the saved form of the 1010 game and the preset that describes one tray figure, without a
 * board or a scene. The state keeps three parallel arrays for the tray, copies them into its save
 * list next to the field snapshots, and takes them back on undo. The reading tests cover missing
 * keys, wrong types and shapes outside the catalogue.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "games/blocks1010/FigureBlock1010SO.h"
#include "games/blocks1010/GameState1010.h"
#include "progress/GameState.h"

TEST(GameState1010, StoredFormRoundTripsTheTrayAfterTheBaseFields) {
    GameState1010 s;
    s.SetScore(42);
    s.SetField({0, 3, 0, 5});
    s.SetFigures({2, -1, 6}, {4, 0, 7}, {90, 0, 270});
    s.AddGameStateToSaveList();
    const std::string text = s.ToJsonText();
    // The saved trays come before the current one, and figureIndexes carries the second argument
    // of SetFigures. The empty slot -1 is written like any other entry, which keeps the three
    // arrays aligned.
    EXPECT_NE(
        text.find("\"playCount\":0,\"saves\":[{\"figures\":[2,-1,6],\"figureRotations\":[90.0,0.0,270.0],"
                  "\"figureIndexes\":[4,0,7]}],\"figures\":[2,-1,6]"),
        std::string::npos)
        << text;

    GameState1010 back;
    std::string error;
    ASSERT_TRUE(back.FromJsonText(text, &error)) << error;
    EXPECT_EQ(back.ToJsonText(), text);
    EXPECT_EQ(back.GetFigures(), (std::vector<int>{2, -1, 6}));
    EXPECT_EQ(back.GetFigureRotations(), (std::vector<float>{90, 0, 270}));
    EXPECT_EQ(back.GetFigureIndexes(), (std::vector<int>{4, 0, 7}));
    ASSERT_EQ(back.Saves().size(), 1u);
}

TEST(GameState1010, UndoTakesTheTrayBackOnlyWhenTheBoardSnapshotWasThere) {
    GameState1010 s;
    // With nothing saved, undo reports false. After one save it restores {1, 2, 3} and uses that
    // save up.
    EXPECT_FALSE(s.UndoGameState());
    s.SetFigures({1, 2, 3}, {1, 1, 1}, {0, 0, 0});
    s.AddGameStateToSaveList();
    s.SetFigures({4, 5, 6}, {2, 2, 2}, {90, 90, 90});
    ASSERT_TRUE(s.UndoGameState());
    EXPECT_EQ(s.GetFigures(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(s.Saves().empty());
    s.AddGameStateToSaveList();
    s.Reset();
    EXPECT_TRUE(s.Saves().empty());
    EXPECT_TRUE(s.FieldSaves().empty());
}

TEST(GameState1010, ArraysAreCopiesAndBadTextsFailWithTheKey) {
    GameState1010 s;
    std::vector<int> figures{0, 1, 2};
    s.SetFigures(figures, {1, 1, 1}, {0, 0, 0});
    // Changing the caller's vector afterwards must not reach the state, and writing to the
    // returned one changes only a temporary.
    figures[0] = 7;
    EXPECT_EQ(s.GetFigures()[0], 0);
    s.GetFigures()[1] = 7;
    EXPECT_EQ(s.GetFigures()[1], 1);

    std::string error;
    GameState1010 r;
    // A missing key is no error: the figures stay empty while the two rotations are read.
    ASSERT_TRUE(r.FromJsonText(R"({"score":5,"figureRotations":[90, 180]})", &error)) << error;
    EXPECT_EQ(r.GetFigureRotations(), (std::vector<float>{90, 180}));
    EXPECT_TRUE(r.GetFigures().empty());
    // A number in quotes is refused, and so is 1.5 as a shape. The message names the key and
    // position, so a bad save can be traced.
    EXPECT_FALSE(r.FromJsonText(R"({"figureRotations":["90"]})", &error));
    EXPECT_NE(error.find("figureRotations[0]"), std::string::npos) << error;
    EXPECT_FALSE(r.FromJsonText(R"({"saves":[{"figures":[1.5]}]})", &error));
    EXPECT_NE(error.find("saves[0]"), std::string::npos) << error;
}

TEST(FigureBlock1010SO, ReadsItsFieldsAndRefusesShapesOffTheCatalogue) {
    FigureBlock1010SO f;
    std::string error;
    ASSERT_TRUE(f.FromJson(
        Json::parse(R"({"figureControllerIndex":1,"figureIndex":6,"figureRotation":90,"colorIndex":3})"),
        &error))
        << error;
    EXPECT_EQ(f.figureControllerIndex, 1);
    EXPECT_EQ(f.figureIndex, 6);
    EXPECT_FLOAT_EQ(f.figureRotation, 90);
    EXPECT_EQ(f.colorIndex, 3);
    EXPECT_FALSE(f.FromJson(Json::parse(R"({"figureIndex":8})"), &error));
    EXPECT_FALSE(f.FromJson(Json::parse(R"({"colorIndex":"red"})"), &error));
    // Neither failed read has disturbed the shape loaded before them.
    EXPECT_EQ(f.figureIndex, 6);
}
