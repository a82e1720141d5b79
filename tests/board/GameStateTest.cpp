/*
 * These tests drive GameState through its setters, its undo snapshots and its JSON text, and check
 * SaveStack, the packed list behind those snapshots, on its own. TrayState stands for a game that
 * adds data: it overrides the snapshot hooks so that its own list grows, shrinks and empties with
 * the base one, and the field hooks so that its two keys travel in the same JSON object. A
 * snapshot holds score, field and next bricks. The best score stays outside it, so an undo cannot
 * lower it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/Json.h"
#include "progress/GameState.h"

namespace {
// Shaped like a game's own state: an extra field and an extra snapshot list kept in step.
class TrayState : public GameState {
  public:
    int32_t tray = 0;
    std::vector<int32_t> traySaves;

    // Both lists must grow by one entry per call, because undo pairs the newest entry of one with
    // the newest of the other.
    void AddGameStateToSaveList() override {
        GameState::AddGameStateToSaveList();
        traySaves.push_back(tray);
    }
    bool UndoGameState() override {
        // The base goes first and answers false when it has no snapshot. Returning here keeps
        // back() and pop_back() from running on an empty vector, which is undefined.
        if (!GameState::UndoGameState()) return false;
        tray = traySaves.back();
        traySaves.pop_back();
        return true;
    }
    void ClearSave() override {
        GameState::ClearSave();
        traySaves.clear();
    }

  protected:
    void WriteFields(Json& j) const override {
        j["tray"] = tray;
        j["traySaves"] = traySaves;
    }
    bool ReadFields(const Json& j, std::string* error) override {
        // The && stops at the first bad key, so a bad traySaves is reported after tray has already
        // been read.
        return ReadInt32(j, "tray", tray, error) && ReadInt32Array(j, "traySaves", traySaves, error);
    }
};
}  // namespace

TEST(GameState, ScoreSetterOnlyEverRaisesTheBestScore) {
    GameState s;
    int raised = 0;
    ScopedConnection c = s.StateUpdate.Subscribe([&] { ++raised; });
    s.SetScore(50);
    EXPECT_EQ(s.TopScore(), 50);
    s.SetScore(20);
    EXPECT_EQ(s.Score(), 20);
    EXPECT_EQ(s.TopScore(), 50);
    s.SetScore(80);
    EXPECT_EQ(s.TopScore(), 80);
    // Each of the three calls notifies, including the drop to 20 that leaves the best score at 50.
    EXPECT_EQ(raised, 3);
}

TEST(GameState, FieldAccessorsCopy) {
    GameState s;
    std::vector<int64_t> board{1, 2, 3};
    s.SetField(board);
    board[0] = 99;
    EXPECT_EQ(s.GetField()[0], 1);
    // This writes into a temporary copy, so the state still holds 2 there.
    s.GetField()[1] = 99;
    EXPECT_EQ(s.GetField()[1], 2);
    std::vector<int64_t> next{4};
    s.SetNextBricks(next);
    next[0] = 0;
    EXPECT_EQ(s.GetNextBricks(), std::vector<int64_t>{4});
}

TEST(GameState, UndoRestoresTheNewestSnapshotButNotTheBestScore) {
    TrayState s;
    EXPECT_FALSE(s.UndoGameState());
    // With no snapshot stored, a refused undo must leave both the flag and the score as they are.
    s.SetIsGameOver(true);
    s.SetScore(10);
    EXPECT_FALSE(s.UndoGameState());
    EXPECT_TRUE(s.IsGameOver());
    EXPECT_EQ(s.Score(), 10);

    // The first snapshot holds score 10, field {2, 0} and tray 1, the second score 500, field {0,
    // 8} and tray 2. The two undos hand them back newest first, while the best score stays at 600.
    s.SetField({2, 0});
    s.SetNextBricks({4});
    s.tray = 1;
    s.AddGameStateToSaveList();
    s.SetScore(500);  // the undone move set a new best
    s.SetField({0, 8});
    s.tray = 2;
    s.AddGameStateToSaveList();
    s.SetScore(600);
    s.SetField({0, 0});

    int raised = 0;
    ScopedConnection c = s.StateUpdate.Subscribe([&] { ++raised; });
    ASSERT_TRUE(s.UndoGameState());
    EXPECT_EQ(s.Score(), 500);
    EXPECT_EQ(s.GetField(), (std::vector<int64_t>{0, 8}));
    EXPECT_EQ(s.tray, 2);
    ASSERT_TRUE(s.UndoGameState());
    EXPECT_EQ(s.Score(), 10);
    EXPECT_EQ(s.TopScore(), 600);
    EXPECT_EQ(s.GetField(), (std::vector<int64_t>{2, 0}));
    EXPECT_EQ(s.GetNextBricks(), std::vector<int64_t>{4});
    EXPECT_EQ(s.tray, 1);
    EXPECT_FALSE(s.IsGameOver());
    // Undo does not raise StateUpdate, so code that shows the score has to refresh itself
    // afterwards.
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(s.UndoGameState());
}

TEST(GameState, ResetEndsTheGameAndClearsEverySnapshotList) {
    TrayState s;
    s.AddGameStateToSaveList();
    s.AddGameStateToSaveList();
    s.Reset();
    EXPECT_TRUE(s.IsGameOver());
    EXPECT_TRUE(s.FieldSaves().empty());
    // Only the ClearSave override empties this list here, so Reset has to go through the virtual
    // call.
    EXPECT_TRUE(s.traySaves.empty());
}

TEST(GameState, StoredFormHasBaseFieldsInOrderThenTheGamesOwn) {
    TrayState s;
    s.SetField({INT64_MAX, 0, INT64_MIN});
    s.SetNextBricks({2});
    s.SetScore(5);
    s.tray = 3;
    s.AddGameStateToSaveList();
    // Dropping from 5 to 1 after the snapshot gives three different roles to check: score 1,
    // topScore 5 and a saved score of 5.
    s.SetScore(1);
    s.SetPlayCount(4);
    s.SetThemeId("t\"1");
    EXPECT_EQ(s.ToJsonText(),
              R"({"score":1,"topScore":5,"field":[9223372036854775807,0,-9223372036854775808],)"
              R"("nextBricks":[2],"fieldSaves":[{"score":5,"field":[9223372036854775807,0,)"
              R"(-9223372036854775808],"nextBricks":[2]}],"isGameOver":false,"themeId":"t\"1",)"
              R"("playCount":4,"tray":3,"traySaves":[3]})");
    // The text writer and the dump of the Json tree must agree byte for byte.
    EXPECT_EQ(s.ToJsonText(), s.ToJson().dump());
    EXPECT_EQ(GameState().ToJsonText(),
              R"({"score":0,"topScore":0,"field":[],"nextBricks":[],"fieldSaves":[],)"
              R"("isGameOver":false,"themeId":"","playCount":0})");
}

TEST(GameState, JsonRoundTripKeepsEveryField) {
    TrayState s;
    for (int i = 0; i < 5; ++i) {
        s.SetField({i, -i, int64_t(1) << 40});
        s.SetNextBricks({i * 2});
        s.SetScore(i * 100);
        s.tray = i;
        s.AddGameStateToSaveList();
    }
    s.SetIsGameOver(true);
    // The largest count that reads back; one more, 2147483648, is among the rejected texts below.
    s.SetPlayCount(INT_MAX);
    TrayState back;
    std::string error;
    ASSERT_TRUE(back.FromJsonText(s.ToJsonText(), &error)) << error;
    EXPECT_EQ(back.ToJsonText(), s.ToJsonText());
    EXPECT_EQ(back.FieldSaves().size(), 5u);
    EXPECT_EQ(back.FieldSaves()[3].field, (std::vector<int64_t>{3, -3, int64_t(1) << 40}));
    EXPECT_EQ(back.traySaves, s.traySaves);
    EXPECT_TRUE(back.IsGameOver());
    EXPECT_EQ(back.TopScore(), 400);
}

TEST(GameState, ReaderIgnoresUnknownKeysAndKeepsMissingOnes) {
    GameState s;
    s.SetScore(7);
    // The absent score key leaves 7 in place, and a null error pointer is accepted.
    ASSERT_TRUE(s.FromJsonText(R"({"field":[3],"unknown":{"deep":[1,2]},"isGameOver":true})", nullptr));
    EXPECT_EQ(s.Score(), 7);
    EXPECT_EQ(s.GetField(), std::vector<int64_t>{3});
    EXPECT_TRUE(s.IsGameOver());
}

TEST(GameState, ReaderRejectsMalformedText) {
    // Numbers are strict: 1.0 is refused though whole, and 9223372036854775808 is one past the
    // int64_t maximum. The last text holds byte 0xFF, which never occurs in valid UTF-8.
    const char* bad[] = {
        "",
        "{\"score\":1",
        "[]",
        "null",
        R"({"score":"1"})",
        R"({"score":1.0})",
        R"({"score":9223372036854775808})",
        R"({"topScore":true})",
        R"({"field":{}})",
        R"({"field":[1,null]})",
        R"({"nextBricks":[18446744073709551615]})",
        R"({"fieldSaves":{}})",
        R"({"fieldSaves":[1]})",
        R"({"fieldSaves":[{"score":"x"}]})",
        R"({"isGameOver":1})",
        R"({"themeId":3})",
        R"({"playCount":2147483648})",
        R"({"tray":[1]})",
        R"({"traySaves":[1,2.5]})",
        "{\"themeId\":\"\xFF\"}",
    };
    for (const char* text : bad) {
        // TrayState is needed for the tray keys, which a plain GameState would ignore as unknown.
        // A new state and error string per text keep one failure from hiding the next.
        TrayState s;
        std::string error;
        EXPECT_FALSE(s.FromJsonText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Snapshots are packed: every value a state can hold must come back as it went in, whatever its
// size or sign, and popping must leave the older snapshots whole.
TEST(GameState, PackedSnapshotsComeBackExactlyAndInOrder) {
    // The values sit on both sides of 7-bit and 14-bit limits, such as 127 and 128 or 16383 and
    // 16384, with empty lists and one of 600 entries.
    const std::vector<GameSave> saves = {
        {0, {}, {}},
        {INT64_MAX, {INT64_MIN, INT64_MAX, -1, 0, 1}, {63, 64, -64, -65}},
        {127, {128, 16383, 16384, -(int64_t(1) << 40)}, {}},
        {5, std::vector<int64_t>(600, 9), {2, 8}},
    };
    SaveStack stack;
    stack.assign(saves);
    ASSERT_EQ(stack.size(), saves.size());
    size_t i = 0;
    for (const GameSave& s : stack) {
        EXPECT_EQ(s.score, saves[i].score) << i;
        EXPECT_EQ(s.field, saves[i].field) << i;
        EXPECT_EQ(s.nextBricks, saves[i].nextBricks) << i;
        ++i;
    }
    EXPECT_EQ(i, saves.size());
    // Two pops leave saves[0] and saves[1]. Pushing saves[3] onto the shortened stack and popping
    // it again must not disturb saves[1].
    stack.pop_back();
    stack.pop_back();
    stack.push_back(saves[3]);
    EXPECT_EQ(stack.back().field, saves[3].field);
    stack.pop_back();
    EXPECT_EQ(stack.back().field, saves[1].field);
    EXPECT_EQ(stack.back().nextBricks, saves[1].nextBricks);
}

TEST(GameState, AStateThatFailsToReadKeepsItsSnapshotsUnlessTheListItselfWasRead) {
    TrayState s;
    s.SetField({1, 2});
    s.AddGameStateToSaveList();
    std::string error;
    EXPECT_FALSE(s.FromJsonText(R"({"fieldSaves":[{"score":"x"}]})", &error));
    ASSERT_EQ(s.FieldSaves().size(), 1u);
    EXPECT_EQ(s.FieldSaves()[0].field, (std::vector<int64_t>{1, 2}));
    // The list read whole replaces the old one even though a later field is bad, as before.
    EXPECT_FALSE(s.FromJsonText(R"({"fieldSaves":[],"isGameOver":1})", &error));
    // A failed read is not rolled back as a whole: fields read before the bad one keep their new
    // values.
    EXPECT_TRUE(s.FieldSaves().empty());
}
