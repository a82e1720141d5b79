#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/Json.h"
#include "progress/GameState.h"

namespace {
// A game's own state, as the games derive theirs: one extra field after the base ones.
class LevelState : public GameState {
  public:
    int64_t level = 0;

  protected:
    void WriteFields(Json& j) const override { j["level"] = level; }
    bool ReadFields(const Json& j, std::string* error) override {
        return ReadInt64(j, "level", level, error);
    }
};
}  // namespace

using GameStateStorageTest = ProgressTest;

TEST_F(GameStateStorageTest, MissingOrEmptyIdsGiveNone) {
    PlayerProgress& p = PlayerProgress::Current();
    EXPECT_EQ(p.GetGameState<GameState>("X2Blocks"), nullptr);
    Prefs::SetString("", GameState().ToJsonText());
    p.SetGameState("", std::make_shared<GameState>());
    EXPECT_EQ(p.GetGameState<GameState>(""), nullptr);
}

TEST_F(GameStateStorageTest, SaveWritesOnlyRegisteredStates) {
    PlayerProgress& p = PlayerProgress::Current();
    p.SaveGameState("Make10");
    EXPECT_FALSE(Prefs::HasKey("Make10"));

    auto state = std::make_shared<LevelState>();
    state->level = 4;
    state->SetScore(30);
    p.SetGameState("Make10", state);
    p.SaveGameState("Make10");
    EXPECT_EQ(Prefs::GetString("Make10"), state->ToJsonText());
}

TEST_F(GameStateStorageTest, BaseClassLookupReturnsTheGamesOwnObject) {
    PlayerProgress& p = PlayerProgress::Current();
    auto state = std::make_shared<LevelState>();
    p.SetGameState("HexaMerge", state);
    EXPECT_EQ(p.GetGameState<GameState>("HexaMerge"), state);
    EXPECT_EQ(p.GetGameState<LevelState>("HexaMerge"), state);
}

TEST_F(GameStateStorageTest, StoredTextIsParsedIntoTheAskedClassAndSurvivesRestart) {
    LevelState saved;
    saved.level = 9;
    saved.SetField({1, 0, 2});
    saved.SetScore(700);
    saved.AddGameStateToSaveList();
    saved.SetScore(20);
    Prefs::SetString("X2Blocks", saved.ToJsonText());
    ASSERT_TRUE(Prefs::Flush());

    Prefs::Load(dir.path);
    PlayerProgress& p = Reload();
    // A table entry of another class is replaced by one parsed as the asked class.
    p.SetGameState("X2Blocks", std::make_shared<GameState>());
    auto state = p.GetGameState<LevelState>("X2Blocks");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->level, 9);
    EXPECT_EQ(state->Score(), 20);
    EXPECT_EQ(state->TopScore(), 700);
    ASSERT_EQ(state->FieldSaves().size(), 1u);
    EXPECT_EQ(state->FieldSaves()[0].field, (std::vector<int64_t>{1, 0, 2}));
    EXPECT_EQ(p.GetGameState<GameState>("X2Blocks"), state);
}

TEST_F(GameStateStorageTest, UnreadableStoredStateCountsAsNone) {
    const std::string good = LevelState().ToJsonText();
    const std::string texts[] = {
        good.substr(0, good.size() - 5),
        R"({"score":"12"})",
        R"({"field":[1,2,"x"]})",
        R"({"fieldSaves":[{"field":{}}]})",
        R"({"level":1.5})",
        "not json at all",
        "",
    };
    PlayerProgress& p = PlayerProgress::Current();
    for (const std::string& text : texts) {
        auto old = std::make_shared<GameState>();
        p.SetGameState("Get11Blocks", old);
        Prefs::SetString("Get11Blocks", text);
        Log::Capture log;
        EXPECT_EQ(p.GetGameState<LevelState>("Get11Blocks"), nullptr) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Get11Blocks\" cannot be read")) << text;
        // The old entry went with the failed lookup.
        EXPECT_NE(p.GetGameState<GameState>("Get11Blocks"), old) << text;
    }
    Prefs::SetInt("Blocks1010", 3);
    EXPECT_EQ(p.GetGameState<GameState>("Blocks1010"), nullptr);
}
