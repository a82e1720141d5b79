#include <gtest/gtest.h>

#include "ColorRingsFixture.h"
#include "board/ThemeSO.h"
#include "shell/EventManager.h"
#include "support/FakeTutorial.h"

namespace {
constexpr int R = 0, B = 1, G = 2;

// A stored game: cells from `layout`, the given piece, score and colour count.
GameState_ColorRings Game(const std::map<std::pair<int, int>, ColorRingsRules::Places>& layout,
                          std::vector<int> next, int64_t score, int colors) {
    GameState_ColorRings state;
    std::vector<ColorRingState> rings(9);
    for (auto& r : rings) r.states = {-1, -1};
    for (const auto& [xy, places] : layout)
        rings[size_t(xy.first * 3 + xy.second)].states = {places[0], places[1]};
    state.SetRings(rings);
    state.SetNextRings(next);
    state.SetScore(score);
    state.SetColors(colors);
    return state;
}
}  // namespace

TEST_F(ColorRingsTest, AResumedGameShowsItsCellsPieceScoreAndStoredColourCount) {
    Prefs::SetString("ColorRings", Game({{{0, 0}, {R, E}}, {{2, 1}, {B, 6}}}, {E, 4}, 77, 5).ToJsonText());
    GameController_ColorRings* c = StartBoard();
    EXPECT_EQ(c->gameState->Score(), 77);
    EXPECT_EQ(CellPlaces(c, {0, 0}), (Places{R, E}));
    EXPECT_EQ(CellPlaces(c, {2, 1}), (Places{B, 6}));
    EXPECT_TRUE(c->CellAt({1, 1})->IsEmpty());
    EXPECT_EQ(PiecePlaces(c), (Places{E, 4}));
    // 77 points reach one threshold (4 colours); the stored 5 is kept as saved.
    EXPECT_EQ(c->currentColorsCount, 5);
    EXPECT_EQ(c->colorsIndexes, (std::vector<int>{0, 1, 2, 3, 4}));
    // The rings show the theme's colours.
    EXPECT_EQ(c->CellAt({2, 1})->middleRing->image->color, c->GetThemeSO()->blockColors[6]);
    EXPECT_EQ(c->CellAt({2, 1})->bigRing->image->color, c->GetThemeSO()->blockColors[B]);

    // And again after the app closes with the game as it is now.
    DragPieceTo(c, {1, 1});
    const Places next = PiecePlaces(c);
    DestroyImmediate(c->gameObject());
    PlayerProgress::ResetCurrent();
    c = StartBoard();
    EXPECT_EQ(CellPlaces(c, {1, 1}), (Places{E, 4}));
    EXPECT_EQ(PiecePlaces(c), next);
    EXPECT_EQ(c->gameState->Score(), 77);
}

TEST_F(ColorRingsTest, StoredGamesThatCannotGoOnStartANewGame) {
    struct Case {
        const char* what;
        GameState_ColorRings state;
        bool over;
        bool resumes;      // score and piece kept
        bool ringsStay;    // the stored cells are on the board
        bool logsColours;  // the fixed text about missing ring colours
    };
    GameState_ColorRings finished = Game({{{0, 0}, {R, E}}}, {B, E}, 30, 3);
    finished.SetIsGameOver(true);
    GameState_ColorRings shortBoard = Game({{{0, 0}, {R, E}}}, {B, E}, 30, 3);
    shortBoard.SetRings(std::vector<ColorRingState>(8, ColorRingState{{-1, -1}}));
    GameState_ColorRings oddCell = Game({{{0, 0}, {R, E}}}, {B, E}, 30, 3);
    auto rings = oddCell.GetRings();
    rings[5].states = {1};
    oddCell.SetRings(rings);
    const Case cases[] = {
        {"a finished game", finished, true, false, false, false},
        {"eight cells", shortBoard, false, false, false, false},
        {"a cell of one place", oddCell, false, false, false, false},
        {"no colours in play", Game({{{0, 0}, {R, E}}}, {B, E}, 30, 0), false, false, false, false},
        {"a ring colour the theme lacks", Game({{{0, 0}, {9, E}}}, {B, E}, 30, 3), false, false, false, true},
        {"a piece colour the theme lacks", Game({{{0, 0}, {R, E}}}, {-7, E}, 30, 3), false, false, false,
         true},
        {"no piece", Game({{{0, 0}, {R, E}}}, {}, 30, 3), false, false, true, false},
        {"a usable game", Game({{{0, 0}, {R, E}}}, {B, E}, 30, 3), false, true, true, false},
    };
    for (const Case& k : cases) {
        Prefs::DeleteAll();
        Prefs::SetString("ColorRings", k.state.ToJsonText());
        PlayerProgress::ResetCurrent();
        Log::Capture log;
        GameController_ColorRings* c = StartBoard();
        EXPECT_EQ(c->gameState->Score(), k.resumes ? 30 : 0) << k.what;
        EXPECT_FALSE(c->gameState->IsGameOver()) << k.what;
        EXPECT_EQ(CellPlaces(c, {0, 0}), (k.ringsStay ? Places{R, E} : ColorRingsRules::kFree)) << k.what;
        ASSERT_TRUE(c->nextRingController) << k.what;
        if (k.resumes) {
            EXPECT_EQ(PiecePlaces(c), (Places{B, E})) << k.what;
        }
        EXPECT_EQ(c->currentColorsCount, 3) << k.what;
        EXPECT_EQ(log.Contains(LogLevel::Error, RingsController::kNotEnoughColors), k.logsColours) << k.what;
        // What is stored now is the game on the board.
        EXPECT_EQ(Stored().Score(), c->gameState->Score()) << k.what;
        DestroyImmediate(c->gameObject());
    }
}

TEST_F(ColorRingsTest, AStoredPieceThatFitsNowhereIsReplacedByOneThatFits) {
    // Saved during a clearing: the piece in the file is the one just placed, and the board left
    // after the clear has no cell with both places free.
    Layout layout = FullWithoutLines();
    layout[{1, 1}] = {E, 7};
    Prefs::SetString("ColorRings", Game(layout, {R, B}, 12, 3).ToJsonText());
    GameController_ColorRings* c = StartBoard();
    EXPECT_EQ(c->gameState->Score(), 12);
    ASSERT_TRUE(c->nextRingController);
    EXPECT_TRUE(c->CellAt({1, 1})->CanMerge(PiecePlaces(c)));
    EXPECT_EQ(Stored().GetNextRings(), (std::vector<int>{PiecePlaces(c)[0], PiecePlaces(c)[1]}));
}

TEST_F(ColorRingsTest, ARestartDuringAClearingDealsOneFreshGameAndDropsTheOldReward) {
    GameController_ColorRings* c = StartBoard();
    PlayerProgress::Current().SetDiamons(0);
    Deal(c, {{{0, 0}, {R, E}}, {{1, 0}, {R, E}}, {{2, 1}, {E, R}}, {{2, 2}, {R, E}}});
    GivePiece(c, {R, E});
    DragPieceTo(c, {2, 0});
    ASSERT_EQ(c->gameState->Score(), 10);
    EventManager::Call_RestartGame();
    Seconds(3);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 10);
    EXPECT_TRUE(c->IsEmptyField());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 0);
    // One piece in the tray and nine fresh cells under the board.
    EXPECT_EQ(c->nextRingParent->childCount(), 1);
    int cells = 0;
    for (const auto& child : c->fieldTransform->children())
        cells += child->name.rfind("Rings ", 0) == 0 && !child->IsDestroyPending();
    EXPECT_EQ(cells, 9);
    EXPECT_TRUE(Stored().GetRings()[6].states == (std::vector<int>{-1, -1}));
}

TEST_F(ColorRingsTest, ATutorialDealsItsOwnPiecesAndTheBoardWaitsForThem) {
    FakeTutorial* tutorial = nullptr;
    GameController_ColorRings* c = StartBoard([&](GameController_ColorRings* board) {
        tutorial = board->gameObject()->AddComponent<FakeTutorial>();
        board->design.tutorialManager = tutorial;
    });
    EXPECT_EQ(tutorial->begun, 1);
    EXPECT_FALSE(c->nextRingController);
    EXPECT_TRUE(c->IsEmptyField());
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->currentColorsCount, 3);

    std::vector<ColorRingState> layout(9, ColorRingState{{-1, -1}});
    layout[0].states = {R, E};  // (0, 0)
    layout[3].states = {E, R};  // (1, 0)
    layout[4].states = {7};     // skipped: not two places
    c->SetRingStateInField(layout);
    c->SetRingStateInField(std::vector<ColorRingState>(4));  // the wrong size changes nothing
    EXPECT_EQ(CellPlaces(c, {1, 0}), (Places{E, R}));
    EXPECT_TRUE(c->CellAt({1, 1})->IsEmpty());

    int merged = 0;
    c->OnMergedRing.Subscribe([&] { ++merged; });
    c->SpawnNextRing(Places{E, G});
    Seconds(0.3f);
    DragPieceTo(c, {2, 2});
    EXPECT_EQ(merged, 1);
    Seconds(1);
    EXPECT_FALSE(c->nextRingController);  // no piece of its own while the tutorial runs
    c->SpawnNextRing(Places{R, E});
    Seconds(0.3f);
    DragPieceTo(c, {2, 0});
    Seconds(1);
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(c->gameState->Score(), 3);
    EXPECT_FALSE(c->nextRingController);

    c->ControlUnNeedUIsInTutorial(false);
    EXPECT_FALSE(c->design.bestScoreBar->activeSelf());
    EXPECT_FALSE(c->design.diamonBar->activeSelf());
    EXPECT_FALSE(c->design.boosterRow.boosterHolderTransform->activeSelf());
    c->ControlUnNeedUIsInTutorial(true);
    EXPECT_TRUE(c->design.bestScoreBar->activeSelf());
    EXPECT_TRUE(c->design.boosterRow.boosterHolderTransform->activeSelf());

    // Once it is completed, the board deals again after a drop.
    tutorial->completed = true;
    tutorial->running = false;
    c->SpawnNextRing(Places{E, B});
    Seconds(0.3f);
    DragPieceTo(c, {0, 2});
    EXPECT_TRUE(c->nextRingController);
}

// Saved as the board saves after every move: the stored text always equals the state's own, also
// after undos and an app restart, with the snapshots written one by one.
TEST_F(ColorRingsTest, TheStoredGameFollowsEveryMoveAndUndo) {
    auto state = std::make_shared<GameState_ColorRings>();
    PlayerProgress::Current().SetGameState("ColorRings", state);
    for (int move = 0; move < 30; ++move) {
        state->AddGameStateToSaveList();
        state->SetRings(Game({{{move % 3, move % 2}, {move % 8, E}}}, {}, 0, 3).GetRings());
        state->SetNextRings({E, (move + 1) % 8});
        state->SetScore(move * 3);
        state->SetColors(3 + move / 10);
        if (move % 7 == 6) {  // two undos, and a move made right after them
            ASSERT_TRUE(state->UndoGameState());
            ASSERT_TRUE(state->UndoGameState());
            state->SetNextRings({move % 8, E});
            state->AddGameStateToSaveList();
        }
        PlayerProgress::Current().SaveGameState("ColorRings");
        ASSERT_TRUE(Prefs::Flush());
        ASSERT_EQ(Prefs::GetString("ColorRings"), state->ToJsonText()) << "move " << move;
        if (move % 10 == 9) {
            const size_t saves = state->Saves().size();
            Prefs::Load(dir.path.string());
            PlayerProgress::ResetCurrent();
            state = PlayerProgress::Current().GetGameState<GameState_ColorRings>("ColorRings");
            ASSERT_TRUE(state);
            ASSERT_EQ(state->Saves().size(), saves);
            ASSERT_EQ(state->ToJsonText(), Prefs::GetString("ColorRings"));
        }
    }
}

// An undo snapshot that holds a ring the theme cannot show would start a new game only once the
// player paid for the undo; it is refused when the game is read.
TEST_F(ColorRingsTest, AStoredUndoSnapshotOutsideTheRulesStartsANewGame) {
    GameState_ColorRings state = Game({{{0, 0}, {99, E}}}, {E, 4}, 40, 4);
    state.AddGameStateToSaveList();
    GameState_ColorRings good = Game({{{0, 0}, {R, E}}}, {E, 4}, 40, 4);
    state.SetRings(good.GetRings());
    Prefs::SetString("ColorRings", state.ToJsonText());
    Log::Capture log;
    GameController_ColorRings* c = StartBoard();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is replaced by a new game"));
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 40);
    EXPECT_TRUE(c->gameState->Saves().empty());
    EXPECT_TRUE(c->CellAt({0, 0})->IsEmpty());
}
