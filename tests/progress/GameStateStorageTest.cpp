#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // A false result fails the whole parse: a level of 1.5 leaves no state at all, even though the
    // base fields are fine.
    bool ReadFields(const Json& j, std::string* error) override {
        return ReadInt64(j, "level", level, error);
    }
};
}  // namespace

using GameStateStorageTest = ProgressTest;

TEST_F(GameStateStorageTest, MissingOrEmptyIdsGiveNone) {
    PlayerProgress& p = PlayerProgress::Current();
    EXPECT_EQ(p.GetGameState<GameState>("X2Blocks"), nullptr);
    // Both a readable text and a table entry are put under the empty id, so the lookup can fail on
    // nothing but the id itself.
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
    // Comparing shared pointers compares addresses, so this asks for the same object and not an
    // equal copy. Nothing is stored in Prefs here, so it has to come from the table.
    EXPECT_EQ(p.GetGameState<GameState>("HexaMerge"), state);
    EXPECT_EQ(p.GetGameState<LevelState>("HexaMerge"), state);
}

TEST_F(GameStateStorageTest, StoredTextIsParsedIntoTheAskedClassAndSurvivesRestart) {
    LevelState saved;
    saved.level = 9;
    saved.SetField({1, 0, 2});
    saved.SetScore(700);
    saved.AddGameStateToSaveList();
    // The score falls from 700 to 20 after the snapshot, so that the current score and the top
    // score differ and a mix-up would show.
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
    // The parsed object has taken the place of the plain entry in the table, so asking for the
    // base class now finds it.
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
        // A plain GameState is not a LevelState, so the lookup cannot answer with it and must turn
        // to the broken text.
        auto old = std::make_shared<GameState>();
        p.SetGameState("Get11Blocks", old);
        Prefs::SetString("Get11Blocks", text);
        Log::Capture log;
        EXPECT_EQ(p.GetGameState<LevelState>("Get11Blocks"), nullptr) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Get11Blocks\" cannot be read")) << text;
        // The old entry went with the failed lookup.
        EXPECT_NE(p.GetGameState<GameState>("Get11Blocks"), old) << text;
    }
    // A number stored under the id is no state text either.
    Prefs::SetInt("Blocks1010", 3);
    EXPECT_EQ(p.GetGameState<GameState>("Blocks1010"), nullptr);
}

namespace {
// A game with a snapshot list of its own beside the base one, as Blocks1010 has.
class TrayState : public GameState {
  public:
    std::vector<int64_t> tray;
    std::vector<std::vector<int64_t>> traySaves;
    size_t traySavesKept = 0;
    void AddGameStateToSaveList() override {
        GameState::AddGameStateToSaveList();
        // A move pushes onto both lists and an undo pops from both, so their last entries belong
        // to the same move.
        traySaves.push_back(tray);
    }
    bool UndoGameState() override {
        // When the base has nothing to undo, the own list must stay untouched, since back() on an
        // empty vector is undefined.
        if (!GameState::UndoGameState()) return false;
        tray = traySaves.back();
        traySaves.pop_back();
        // Without this the count could still cover a place that the next move fills with a
        // different snapshot.
        traySavesKept = std::min(traySavesKept, traySaves.size());
        return true;
    }

  protected:
    void WriteFields(Json& j) const override {
        // The head carries an empty list, because the snapshots are handed over one by one through
        // OwnLists; the full text holds them all.
        j["traySaves"] = WritingHead() ? Json::array() : Json(traySaves);
        j["tray"] = tray;
    }
    bool ReadFields(const Json& j, std::string* error) override {
        if (j.contains("traySaves")) traySaves = j["traySaves"].get<std::vector<std::vector<int64_t>>>();
        return ReadInt64Array(j, "tray", tray, error);
    }
    void OwnLists(std::vector<OwnList>& out) override {
        // The function reads the list through this when it is called, so an entry must not outlive
        // the state.
        out.push_back({"traySaves", traySaves.size(), &traySavesKept,
                       [this](size_t i) { return Json(traySaves[i]).dump(); }});
    }
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// Moves, undos and restarts, each saved the way the boards save: the stored text always equals
// the state's own, across restarts, and a save's size does not grow with the undo stack.
TEST_F(GameStateStorageTest, TheStoredStateFollowsEveryMoveUndoAndRestart) {
    auto state = std::make_shared<TrayState>();
    PlayerProgress::Current().SetGameState("Make10", state);
    std::vector<size_t> growth;
    for (int move = 0; move < 60; ++move) {
        PlayerProgress& p = PlayerProgress::Current();
        // The snapshot is taken before the move changes anything, so an undo returns to the
        // position before it.
        state->AddGameStateToSaveList();
        state->SetField({move, move + 1, 0});
        state->tray = {move % 3, 7};
        state->SetScore(move * 10);
        // Moves 8, 17, 26 and so on take back themselves and the move before, so the following
        // save has to store a shorter stack.
        if (move % 9 == 8) {
            state->UndoGameState();
            state->UndoGameState();
        }
        if (move == 40) state->ClearSave();
        const size_t before = std::filesystem::exists(dir.File("Make10.journal"))
                                  ? std::filesystem::file_size(dir.File("Make10.journal"))
                                  : 0;
        p.SaveGameState("Make10");
        // The file is measured next, so the save must have reached the disk by then.
        ASSERT_TRUE(Prefs::Flush());
        growth.push_back(std::filesystem::file_size(dir.File("Make10.journal")) - before);
        ASSERT_EQ(Prefs::GetString("Make10"), state->ToJsonText()) << "move " << move;
        if (move % 20 == 19) {  // an app restart: the state is read back from the disk
            Prefs::Load(dir.path);
            PlayerProgress::ResetCurrent();
            // Later moves must change the object that is registered now; the one from before the
            // restart would no longer be saved.
            state = PlayerProgress::Current().GetGameState<TrayState>("Make10");
            ASSERT_TRUE(state);
            ASSERT_EQ(state->ToJsonText(), Prefs::GetString("Make10"));
        }
    }
    // Move 38 is saved with 31 snapshots on the stack and move 5 with 6, yet the two saves may
    // differ by 16 bytes at most, room for longer numbers such as 380 against 50.
    EXPECT_LE(growth[38], growth[5] + 16) << "a save writes the move, not the stack";
    // The last move, 59, scores 59 * 10, the highest of the run.
    EXPECT_EQ(PlayerProgress::Current().StoredTopScore("Make10"), 590);
}

// prefs.json as the builds that kept every state inside it wrote it (with an undo stack).
TEST_F(GameStateStorageTest, APrefsFileOfTheSingleFileFormatStillLoads) {
    std::filesystem::copy_file(
        std::string(BRIXORA_SOURCE_DIR) + "/tests/progress/data/prefs-single-file.json",
        dir.File("prefs.json"));
    // The fixture loaded the folder while it was still empty, so the copied file has to be loaded
    // now.
    Prefs::Load(dir.path);
    PlayerProgress& p = PlayerProgress::Current();
    EXPECT_EQ(Prefs::GetInt("TOS_Privacy_Brixora"), 1);
    EXPECT_GT(p.StoredTopScore("X2Blocks"), 0) << "the best score without parsing the state";
    auto get11 = p.GetGameState<GameState>("Get11Blocks");
    ASSERT_TRUE(get11);
    EXPECT_EQ(get11->FieldSaves().size(), 6u);
    const std::string text = get11->ToJsonText();
    // Parsing and writing again must give back the old text unchanged, character for character.
    EXPECT_EQ(text, Prefs::GetString("Get11Blocks"));

    // The first save moves the state beside prefs.json; nothing is lost on the way.
    get11->AddGameStateToSaveList();
    p.SaveGameState("Get11Blocks");
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_EQ(Slurp(dir.File("prefs.json")).find("\"Get11Blocks\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.File("Get11Blocks.journal")));
    Prefs::Load(dir.path);
    PlayerProgress::ResetCurrent();
    auto again = PlayerProgress::Current().GetGameState<GameState>("Get11Blocks");
    ASSERT_TRUE(again);
    // The six snapshots of the old file and the one added above.
    EXPECT_EQ(again->FieldSaves().size(), 7u);
    EXPECT_EQ(again->ToJsonText(), get11->ToJsonText());
    EXPECT_TRUE(Prefs::HasKey("X2Blocks")) << "states not saved since stay where they were";
}

// The menu's best is the highest of the state and the best-score key, whichever is behind (a
// rolled-back prefs.json, a state that started over); a key that holds no score counts as none.
TEST_F(GameStateStorageTest, TheBestScoreIsTheHighestStoredAndNeverFallsBack) {
    const std::string state =
        "{\"score\":40,\"topScore\":900,\"field\":[],\"nextBricks\":[],\"fieldSaves\":[]}";
    const struct {
        const char* key;
        int64_t shown;
    } rows[] = {{"5", 900}, {"1500", 1500}, {"-7", 900}, {"abc", 900}, {"12x", 900}, {"", 900}};
    for (const auto& row : rows) {
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        Prefs::SetString("X2Blocks", state);
        Prefs::SetString(PlayerProgress::TopScoreKey("X2Blocks"), row.key);
        PlayerProgress& p = PlayerProgress::Current();
        EXPECT_EQ(p.StoredTopScore("X2Blocks"), row.shown) << row.key;
    }
    // A game that starts over (its state could not be read) keeps the best, and its first save
    // does not lower the key.
    Prefs::DeleteAll();
    PlayerProgress::ResetCurrent();
    Prefs::SetString(PlayerProgress::TopScoreKey("X2Blocks"), "6158");
    PlayerProgress& p = PlayerProgress::Current();
    auto fresh = std::make_shared<GameState>();
    p.SetGameState("X2Blocks", fresh);
    EXPECT_EQ(fresh->TopScore(), 6158);
    fresh->SetScore(46);
    p.SaveGameState("X2Blocks");
    EXPECT_EQ(Prefs::GetString(PlayerProgress::TopScoreKey("X2Blocks")), "6158");
    EXPECT_EQ(p.StoredTopScore("X2Blocks"), 6158);
}

// A game many read-back blocks deep, undone to its first move: through the snapshots still in the
// journal it was read from, or written to in this run and let go from memory, while a compaction
// replaces that file, and again after a restart; every step gives back exactly what was played,
// and the stored text follows.
TEST_F(GameStateStorageTest, UndoReachesTheFirstMoveThroughTheJournalAcrossCompactionAndRestart) {
    for (const bool restartFirst : {true, false}) {
        SCOPED_TRACE(restartFirst ? "played in an earlier run" : "played in this run");
        const std::string id = "Get11Blocks";
        Prefs::DeleteAll();
        ASSERT_TRUE(Prefs::Flush());
        auto state = std::make_shared<GameState>();
        PlayerProgress::Current().SetGameState(id, state);
        std::vector<GameSave> played;  // what the stack must hold, oldest first
        int move = 0;
        auto save = [&] {
            PlayerProgress::Current().SaveGameState(id);
            Prefs::Commit();
        };
        auto play = [&] {
            state->AddGameStateToSaveList();
            played.push_back({state->Score(), state->GetField(), state->GetNextBricks()});
            ++move;
            state->SetField({move, move % 7, move % 1000 * 1000, -move});
            state->SetNextBricks(std::vector<int64_t>(size_t(move % 4), move % 5));
            state->SetScore(move * 3);
            save();
        };
        auto undo = [&] {
            ASSERT_FALSE(played.empty());
            ASSERT_TRUE(state->UndoGameState()) << played.size();
            EXPECT_EQ(state->Score(), played.back().score) << played.size();
            EXPECT_EQ(state->GetField(), played.back().field) << played.size();
            EXPECT_EQ(state->GetNextBricks(), played.back().nextBricks) << played.size();
            played.pop_back();
            save();
        };
        auto restart = [&] {
            ASSERT_TRUE(Prefs::Flush());
            Prefs::Load(dir.path);
            state = Reload().GetGameState<GameState>(id);
            ASSERT_TRUE(state);
            ASSERT_EQ(state->FieldSaves().size(), played.size());
        };
        for (int i = 0; i < 1200; ++i) play();
        if (restartFirst) {
            restart();
            EXPECT_EQ(state->FieldSaves().StoredCount(), played.size()) << "left in the file";
        } else {
            ASSERT_TRUE(Prefs::Flush());
            save();
            EXPECT_GE(state->FieldSaves().StoredCount() + 2 * SaveStack::kWindow, played.size())
                << "only the newest few kept in memory";
            auto split = Prefs::GetDocumentSplit(id, GameState::kSnapshotList);
            ASSERT_TRUE(split);
            EXPECT_LE(split->recent.size(), 1u) << "what was written is held in the file";
        }

        // Undone past a block read back, played on, and undone and played in turn until the journal
        // has outgrown what it holds and is compacted under the stack still reading from it.
        for (int i = 0; i < 300; ++i) undo();
        for (int i = 0; i < 40; ++i) play();
        size_t written = 0;
        const std::string journal = dir.File(id + ".journal");
        for (int i = 0; i < 1500; ++i) {
            const size_t before = std::filesystem::file_size(journal);
            play();
            undo();
            ASSERT_TRUE(Prefs::Flush());
            written += std::filesystem::file_size(journal) > before
                           ? std::filesystem::file_size(journal) - before
                           : 0;
        }
        EXPECT_LT(std::filesystem::file_size(journal), written / 2) << "the journal was compacted";
        EXPECT_GT(state->FieldSaves().StoredCount(), 256u);
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(Prefs::GetString(id), state->ToJsonText());
        while (played.size() > 500) undo();
        for (int i = 0; i < 10; ++i) play();

        restart();
        EXPECT_EQ(Prefs::GetString(id), state->ToJsonText());
        while (!played.empty()) undo();
        EXPECT_FALSE(state->UndoGameState());
        restart();
        EXPECT_TRUE(state->FieldSaves().empty());
        EXPECT_EQ(state->Score(), 0);
    }
}

// A snapshot still in the journal that fails the board's rules when undo reads it back ends the
// undo before its block: the older snapshots go with it, and the stored state follows.
TEST_F(GameStateStorageTest, ASnapshotReadBackThatFailsTheRulesEndsTheUndoBeforeItsBlock) {
    const std::string id = "Get11Blocks";
    auto state = std::make_shared<GameState>();
    PlayerProgress::Current().SetGameState(id, state);
    for (int move = 1; move <= 600; ++move) {
        state->AddGameStateToSaveList();
        state->SetField({move});
        state->SetScore(move);
        PlayerProgress::Current().SaveGameState(id);
        Prefs::Commit();
    }
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir.path);
    state = Reload().GetGameState<GameState>(id);
    ASSERT_TRUE(state);
    state->FieldSaves().SetReadBackCheck("board", [](const GameSave& save, std::string* why) {
        *why = "cell out of range";
        return save.score != 100;
    });
    int undone = 0;
    while (state->UndoGameState()) ++undone;
    EXPECT_EQ(undone, 256) << "the newest block, read back whole, is undone";
    EXPECT_EQ(state->Score(), 600 - 256);
    EXPECT_TRUE(state->FieldSaves().empty());
    PlayerProgress::Current().SaveGameState(id);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir.path);
    state = Reload().GetGameState<GameState>(id);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->FieldSaves().empty());
    EXPECT_EQ(state->GetField(), (std::vector<int64_t>{600 - 256}));
}
