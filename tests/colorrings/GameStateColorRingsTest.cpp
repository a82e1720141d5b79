/*
 * Checks the ring game's state as stored text, its undo snapshots, and the preset that describes a
 * fixed board. States are filled through setters, written to JSON and read back, and the results
 * are compared both as values and as text. Broken input is fed to the readers to show that they
 * report an error instead of accepting it.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "games/colorrings/FieldPreset_ColorRing.h"
#include "games/colorrings/GameState_ColorRings.h"

namespace {
// Builds nine cells that differ from each other and from one seed to the next, so a swapped or
// stale cell is noticed. For cell 4, seed 0 gives {0, -1} and seed 1 gives {0, 5}.
std::vector<ColorRingState> Rings(int seed) {
    std::vector<ColorRingState> rings(9);
    for (int i = 0; i < 9; ++i)
        rings[size_t(i)].states = {(i + seed) % 3 == 0 ? -1 : i % 4, (i + seed) % 2 ? 5 : -1};
    return rings;
}

// Returns the keys in the order the object yields them, so comparing the lists checks the field
// order as well as the names.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}
}  // namespace

TEST(GameStateColorRings, TheStoredTextHasTheBaseFieldsThenSavesRingsNextRingColours) {
    GameState_ColorRings state;
    state.SetScore(42);
    state.SetRings(Rings(0));
    state.SetNextRings({3, -1});
    state.SetColors(4);
    state.AddGameStateToSaveList();
    const std::string text = state.ToJsonText();
    // The text must equal a dump of the JSON tree, so the two ways of writing a state cannot drift
    // apart.
    EXPECT_EQ(text, state.ToJson().dump());
    const Json j = Json::parse(text);
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"score", "topScore", "field", "nextBricks", "fieldSaves",
                                                 "isGameOver", "themeId", "playCount", "saves", "rings",
                                                 "nextRing", "colors"}));
    ASSERT_EQ(j["rings"].size(), 9u);
    EXPECT_EQ(Keys(j["rings"][0]), (std::vector<std::string>{"states"}));
    EXPECT_EQ(Keys(j["saves"][0]), (std::vector<std::string>{"rings", "nextRing"}));
    EXPECT_EQ(j["rings"][4]["states"], Json::parse("[0,-1]"));
    EXPECT_EQ(j["nextRing"], Json::parse("[3,-1]"));
    EXPECT_EQ(j["colors"], 4);

    GameState_ColorRings back;
    ASSERT_TRUE(back.FromJsonText(text, nullptr));
    EXPECT_EQ(back.Score(), 42);
    EXPECT_EQ(back.GetRings(), Rings(0));
    EXPECT_EQ(back.GetNextRings(), (std::vector<int>{3, -1}));
    EXPECT_EQ(back.Colors(), 4);
    ASSERT_EQ(back.Saves().size(), 1u);
    EXPECT_EQ(back.Saves()[0].rings, Rings(0));
    // Writing the restored state again must give the same text, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(back.ToJsonText(), text);
}

TEST(GameStateColorRings, ANewStateStartsEmptyAndReadersKeepWhatIsMissingAndRefuseWrongTypes) {
    GameState_ColorRings fresh;
    const Json j = fresh.ToJson();
    EXPECT_TRUE(j["saves"].empty());
    EXPECT_TRUE(j["rings"].empty());
    EXPECT_TRUE(j["nextRing"].empty());
    EXPECT_EQ(j["colors"], 0);

    GameState_ColorRings state;
    state.SetColors(6);
    // The unknown keys "someday" and "x" are ignored, and "colors", absent from the text, keeps
    // the 6 set before.
    ASSERT_TRUE(
        state.FromJsonText(R"({"score":5,"someday":[1,2],"rings":[{"states":[1,2],"x":0}]})", nullptr));
    EXPECT_EQ(state.Colors(), 6);
    ASSERT_EQ(state.GetRings().size(), 1u);
    EXPECT_EQ(state.GetRings()[0].states, (std::vector<int>{1, 2}));

    // Each text breaks one type: an object for a list, a string for a list or number, a fraction,
    // a number for a list. The last is 2 to the power 32, one more than even an unsigned 32-bit
    // value can hold.
    for (const char* bad :
         {R"({"rings":{"states":[]}})", R"({"rings":[{"states":"red"}]})", R"({"nextRing":[1.5]})",
          R"({"colors":"three"})", R"({"saves":[{"rings":7}]})", R"({"colors":4294967296})"}) {
        GameState_ColorRings s;
        std::string error;
        EXPECT_FALSE(s.FromJsonText(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(GameStateColorRings, UndoBringsBackTheCellsAndPieceAsLastSavedAndNeedsASnapshot) {
    GameState_ColorRings state;
    EXPECT_FALSE(state.UndoGameState());
    state.SetScore(10);
    state.SetRings(Rings(0));
    state.SetNextRings({1, 2});
    state.AddGameStateToSaveList();
    // Changes everything after the snapshot, so the undo has something to bring back. The score
    // returns to 10, but the top score keeps the 25 reached in between.
    state.SetScore(25);
    state.SetRings(Rings(1));
    state.SetNextRings({-1, 4});
    ASSERT_TRUE(state.UndoGameState());
    EXPECT_EQ(state.Score(), 10);
    EXPECT_EQ(state.TopScore(), 25);
    EXPECT_EQ(state.GetRings(), Rings(0));
    EXPECT_EQ(state.GetNextRings(), (std::vector<int>{1, 2}));
    // An undo uses up its snapshot, so a second one has nothing to restore and returns false.
    EXPECT_TRUE(state.Saves().empty());
    EXPECT_FALSE(state.UndoGameState());

    // A reset drops both snapshot lists.
    state.AddGameStateToSaveList();
    state.Reset();
    EXPECT_TRUE(state.Saves().empty());
    EXPECT_TRUE(state.FieldSaves().empty());
    // After a reset the state counts as over, not as a game in progress.
    EXPECT_TRUE(state.IsGameOver());
}

TEST(FieldPresetColorRing, ReadsItsCellsAndPiecesAndRejectsWrongShapes) {
    FieldPreset_ColorRing preset;
    EXPECT_EQ(preset.ringStates.size(), 9u);
    ASSERT_TRUE(preset.FromJson(Json::parse(R"({"ringStates":[{"states":[0,-1]}],
        "nextRingPresetList":[{"states":[]},{"states":[-1,2]}]})"),
                                nullptr));
    // Reading replaces the default nine cells instead of filling them in, so one cell in the text
    // leaves one in the list. An empty "states" list is accepted for a piece.
    ASSERT_EQ(preset.ringStates.size(), 1u);
    ASSERT_EQ(preset.nextRingPresetList.size(), 2u);
    EXPECT_EQ(preset.nextRingPresetList[1].states, (std::vector<int>{-1, 2}));
    std::string error;
    EXPECT_FALSE(preset.FromJson(Json::parse(R"({"ringStates":3})"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(preset.ringStates.size(), 1u);  // unchanged by the failed read
}
