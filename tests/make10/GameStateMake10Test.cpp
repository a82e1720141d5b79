/*
 * Round-trips the stored Make10 game on plain objects, with no board running. Tray bars go in
 * through SetFigures, out as text through ToJsonText and back through FromJsonText, while
 * AddGameStateToSaveList and UndoGameState move the same tray in and out of a snapshot list. Part
 * of the text is compared literally, so renaming or reordering those stored fields fails here. The
 * last test reads a single bar from JSON and by name.
 */
#include <gtest/gtest.h>

#include "games/make10/FigureMake10SO.h"
#include "games/make10/GameStateMake10.h"

TEST(GameStateMake10, StoredFormKeepsTheTrayAfterTheBaseFieldsInOrder) {
    GameStateMake10 s;
    s.SetScore(42);
    s.SetField({0, 3, 0, 5});
    s.SetPlayCount(2);
    // The three lists run in parallel by slot. The middle slot is empty, with shape -1 and no
    // numbers, and must still be written, or the third bar would move into its place.
    s.SetFigures({2, -1, 0}, {{{3, 1, 4}}, {}, {{6}}}, {90, 0, 270});
    s.AddGameStateToSaveList();
    const std::string text = s.ToJsonText();
    EXPECT_NE(
        text.find("\"playCount\":2,\"saves\":[{\"figureRotations\":[90.0,0.0,270.0],\"figures\":[2,-1,0],"
                  "\"figureStates\":[{\"State\":[3,1,4]},{\"State\":[]},{\"State\":[6]}]}],"
                  "\"figureRotations\":[90.0,0.0,270.0],\"figures\":[2,-1,0],"
                  "\"figureStates\":[{\"State\":[3,1,4]},{\"State\":[]},{\"State\":[6]}]}"),
        std::string::npos)
        << text;

    GameStateMake10 back;
    std::string error;
    ASSERT_TRUE(back.FromJsonText(text, &error)) << error;
    EXPECT_EQ(back.ToJsonText(), text);
    EXPECT_EQ(back.GetFigures(), (std::vector<int>{2, -1, 0}));
    EXPECT_EQ(back.GetFigureRotations(), (std::vector<float>{90, 0, 270}));
    EXPECT_EQ(back.GetFiguresIndexes()[0].State, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(back.PlayCount(), 2);
    ASSERT_EQ(back.Saves().size(), 1u);
}

TEST(GameStateMake10, UndoTakesTheTrayBackOnlyWithItsBoardSnapshot) {
    GameStateMake10 s;
    EXPECT_FALSE(s.UndoGameState());
    s.SetFigures({0, 1, 2}, {{{1}}, {{2, 3}}, {{1, 2, 3}}}, {0, 90, 180});
    s.AddGameStateToSaveList();
    s.SetFigures({2, 2, 2}, {{{4, 4, 1}}, {{1, 1, 1}}, {{2, 2, 2}}}, {270, 270, 270});
    ASSERT_TRUE(s.UndoGameState());
    EXPECT_EQ(s.GetFigures(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.GetFiguresIndexes()[1].State, (std::vector<int>{2, 3}));
    EXPECT_TRUE(s.Saves().empty());
    s.AddGameStateToSaveList();
    // Reset drops the snapshot and leaves the state marked as over, so a reset state does not
    // count as a game in play.
    s.Reset();
    EXPECT_TRUE(s.Saves().empty());
    EXPECT_TRUE(s.IsGameOver());
}

TEST(GameStateMake10, CopiesInAndOutAndBadTextsFailWithTheKey) {
    GameStateMake10 s;
    std::vector<FigureState> states{{{1, 2}}};
    s.SetFigures({1}, states, {0});
    states[0].State[0] = 9;
    EXPECT_EQ(s.GetFiguresIndexes()[0].State[0], 1);
    // The getter hands out a copy, so this write never reaches the state.
    s.GetFiguresIndexes()[0].State[0] = 9;
    EXPECT_EQ(s.GetFiguresIndexes()[0].State[0], 1);

    std::string error;
    GameStateMake10 r;
    // Absent and unknown keys are accepted. Two figures without figureStates load as lists of
    // different lengths, so their sizes need not match.
    ASSERT_TRUE(r.FromJsonText(R"({"score":5,"figures":[1, 2],"unknown":true})", &error)) << error;
    EXPECT_EQ(r.GetFigures(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.GetFiguresIndexes().empty());
    const std::pair<const char*, const char*> bad[] = {
        {R"({"figureStates":[{"State":["3"]}]})", "figureStates[0]"},
        {R"({"figureStates":[7]})", "figureStates[0]"},
        {R"({"figureRotations":[true]})", "figureRotations[0]"},
        {R"({"saves":[{"figureStates":{"State":[]}}]})", "saves[0]"},
    };
    for (const auto& [text, key] : bad) {
        EXPECT_FALSE(r.FromJsonText(text, &error)) << text;
        EXPECT_NE(error.find(key), std::string::npos) << text << ": " << error;
    }
    // The 5 comes from the good text above; the failed reads left it in place.
    EXPECT_EQ(r.Score(), 5);
}

TEST(FigureMake10SO, ReadsItsFieldsAndRefusesBarsOffTheCatalogue) {
    FigureMake10SO f;
    std::string error;
    ASSERT_TRUE(
        f.FromJson(Json::parse(R"({"rotation":90,"figureIndex":2,"figureState":{"State":[3,3,2]}})"), &error))
        << error;
    EXPECT_FLOAT_EQ(f.rotation, 90);
    EXPECT_EQ(f.figureIndex, 2);
    EXPECT_EQ(f.figureState.State, (std::vector<int>{3, 3, 2}));
    EXPECT_FALSE(f.FromJson(Json::parse(R"({"figureIndex":3})"), &error));
    EXPECT_FALSE(f.FromJson(Json::parse(R"({"rotation":"left"})"), &error));
    EXPECT_FALSE(f.FromJson(Json::parse(R"({"figureState":{"State":"1"}})"), &error));
    // The refused 3 was not kept: the index is still 2 from the good read.
    EXPECT_EQ(f.figureIndex, 2);
    ASSERT_TRUE(FigureMake10SO::Load("Make10/TutorialFigure"));
}
