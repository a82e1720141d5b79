#include <gtest/gtest.h>

#include <functional>

#include "engine/Json.h"
#include "games/blocks1010/GameState1010.h"
#include "games/colorrings/GameState_ColorRings.h"
#include "progress/ProgressFixture.h"

namespace {
// A game with an undo list of its own: how a move sets it, what undo must bring back, and how
// much of the list is held in the journal file rather than in memory.
struct OwnListGame {
    const char* id;
    std::function<std::shared_ptr<GameState>()> make;
    std::function<void(GameState&, int move)> play;
    std::function<std::string(GameState&)> own;
    std::function<size_t(GameState&)> inFile;
    std::function<std::shared_ptr<GameState>(PlayerProgress&)> load;
};

std::vector<OwnListGame> Games() {
    return {
        {"ColorRings", [] { return std::make_shared<GameState_ColorRings>(); },
         [](GameState& s, int move) {
             auto& rings = static_cast<GameState_ColorRings&>(s);
             std::vector<ColorRingState> cells(9);
             for (int i = 0; i < 9; ++i) cells[size_t(i)].states = {(move + i) % 5 - 1, move};
             rings.SetRings(cells);
             rings.SetNextRings({move % 4, -1});
         },
         [](GameState& s) {
             auto& rings = static_cast<GameState_ColorRings&>(s);
             Json j = Json::array();
             for (const ColorRingState& r : rings.GetRings()) j.push_back(r.ToJson());
             return j.dump() + Json(rings.GetNextRings()).dump();
         },
         [](GameState& s) { return static_cast<GameState_ColorRings&>(s).Saves().StoredCount(); },
         [](PlayerProgress& p) { return p.GetGameState<GameState_ColorRings>("ColorRings"); }},
        {"Blocks1010", [] { return std::make_shared<GameState1010>(); },
         [](GameState& s, int move) {
             static_cast<GameState1010&>(s).SetFigures({move % 19, (move + 1) % 19, -1}, {move % 7, 0, 3},
                                                       {0.f, 90.f * float(move % 4), 0.f});
         },
         [](GameState& s) {
             auto& tray = static_cast<GameState1010&>(s);
             return Json(tray.GetFigures()).dump() + Json(tray.GetFigureIndexes()).dump() +
                    Json(tray.GetFigureRotations()).dump();
         },
         [](GameState& s) { return static_cast<GameState1010&>(s).Saves().StoredCount(); },
         [](PlayerProgress& p) { return p.GetGameState<GameState1010>("Blocks1010"); }},
    };
}
}  // namespace

using OwnSnapshotListTest = ProgressTest;

// A game's own undo list played long in one run: once saved, all but its newest entries are read
// back from the journal, and after a restart all of them; undo to the first move gives back
// every step exactly, before and after the restart, and the stored text follows.
TEST_F(OwnSnapshotListTest, PlayedLongInOneRunItIsReadBackFromTheJournalExactly) {
    for (const OwnListGame& game : Games()) {
        SCOPED_TRACE(game.id);
        Prefs::DeleteAll();
        ASSERT_TRUE(Prefs::Flush());
        auto state = game.make();
        PlayerProgress::Current().SetGameState(game.id, state);
        std::vector<std::string> played;
        auto save = [&] {
            PlayerProgress::Current().SaveGameState(game.id);
            Prefs::Commit();
            Prefs::DeliverWriteResults();
        };
        int move = 0;
        auto play = [&] {
            state->AddGameStateToSaveList();
            played.push_back(game.own(*state));
            game.play(*state, ++move);
            state->SetScore(move);
            save();
        };
        auto undo = [&] {
            ASSERT_TRUE(state->UndoGameState()) << played.size();
            ASSERT_EQ(game.own(*state), played.back()) << played.size();
            played.pop_back();
            save();
        };
        for (int i = 0; i < 900; ++i) play();
        ASSERT_TRUE(Prefs::Flush());
        save();
        EXPECT_GE(game.inFile(*state) + 2 * StoredList<int>::kWindow, played.size()) << "let go from memory";
        for (int i = 0; i < 700; ++i) undo();
        for (int i = 0; i < 20; ++i) play();
        ASSERT_TRUE(Prefs::Flush());
        EXPECT_EQ(Prefs::GetString(game.id), state->ToJsonText());
        Prefs::Load(dir.path);
        state = game.load(Reload());
        ASSERT_TRUE(state);
        EXPECT_EQ(game.inFile(*state), played.size()) << "read at start, the list stays in the file";
        while (!played.empty()) undo();
        EXPECT_FALSE(state->UndoGameState());
    }
}

// An undo step still in the journal that fails the board's check when read back ends the undo
// before its block, with nothing of that step undone.
TEST_F(OwnSnapshotListTest, AStepReadBackThatFailsTheBoardsCheckEndsTheUndo) {
    const OwnListGame game = Games()[0];
    auto state = game.make();
    PlayerProgress::Current().SetGameState(game.id, state);
    for (int move = 1; move <= 600; ++move) {
        state->AddGameStateToSaveList();
        game.play(*state, move);
        state->SetScore(move);
        PlayerProgress::Current().SaveGameState(game.id);
        Prefs::Commit();
    }
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir.path);
    auto rings = std::static_pointer_cast<GameState_ColorRings>(game.load(Reload()));
    ASSERT_TRUE(rings);
    ASSERT_EQ(rings->Saves().StoredCount(), 600u);
    // Move 100's cells (as they were before move 101) fail.
    rings->Saves().SetReadBackCheck([](const ColorRingSave& save, std::string* why) {
        *why = "a colour out of range";
        return save.rings.empty() || save.rings[0].states[1] != 100;
    });
    int undone = 0;
    while (rings->UndoGameState()) ++undone;
    EXPECT_EQ(undone, 256) << "the newest block, read back whole, is undone";
    EXPECT_EQ(rings->Score(), 600 - 256);
    EXPECT_TRUE(rings->Saves().empty());
}
