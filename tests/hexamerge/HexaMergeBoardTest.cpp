/*
 * Drives the hexagonal merge board the way a player does, with moves, boosters, restarts and
 * lessons, and compares what it shows with the game state it keeps and stores. Boards are dealt as
 * text with the top row first, so (0, 0) is the last row's first entry. A turn runs over many
 * frames: tests call WaitIdle before reading its result, or stop early on purpose to interrupt it.
 * Destroying the board and starting another stands for leaving and coming back.
 */
#include <gtest/gtest.h>

#include <set>

#include "HexaMergeFixture.h"
#include "boosters/BoosterPreset.h"
#include "shell/GameMenuUI.h"
#include "support/FakeTutorial.h"

namespace {
using Rows = HexaMergeBoards::Rows;

// Moving the 4 at (4, 5) to (1, 0) puts it beside both (0, 0) and (0, 1), because odd columns sit
// half a row higher. The three 4s become a 16 and score 16.
const Rows kPairOfFours = {". . . . 4", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", "4 . . . ."};
// A ring of six around (2, 2); beyond it the two 64s one row up beside it (square-grid diagonals,
// but no neighbours of an even column) and two blocks further away.
const Rows kRing = {". . . . .", ". . . . 2", ". 64 4 64 .", ". 8 . 8 .", ". 2 16 2 .", ". . . . 32"};

// The result refers into the board's own preset list, so it must not be used after that board is
// destroyed.
const BoosterPreset& Offer(const GameControllerHexagonal* c, BoosterType type) {
    for (const BoosterPreset& p : c->design.boosterRow.boosterPresets)
        if (p.Type == type) return p;
    // Static, so the returned reference stays valid after the call. ADD_FAILURE does not stop the
    // test, which goes on with this blank preset.
    static const BoosterPreset none;
    ADD_FAILURE() << "no " << BoosterTypeName(type) << " on offer";
    return none;
}

// Collects the numbers without their places, since the cells of a new board are random. A multiset
// keeps duplicates, so an extra brick of a number already there still shows.
std::multiset<int64_t> NumbersOn(const GameControllerHexagonal* c) {
    std::multiset<int64_t> numbers;
    const HexaMergeBoards::Numbers n = c->Numbers();
    for (int x = 0; x < n.Width(); ++x)
        for (int y = 0; y < n.Height(); ++y)
            if (n(x, y)) numbers.insert(n(x, y));
    return numbers;
}

TEST_F(HexaMergeTest, ANewBoardHoldsTwoToThirtyTwoAndTwoPreviewsAndIsSaved) {
    GameControllerHexagonal* c = StartBoard();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->bricksCount, Cell(5, 6));
    EXPECT_EQ(NumbersOn(c), (std::multiset<int64_t>{2, 4, 8, 16, 32}));
    EXPECT_EQ(BrickObjects(c), 5);
    const std::vector<int64_t> next = c->NextNumbers();
    ASSERT_EQ(next.size(), 2u);
    // Previews may repeat and stop at 16, so each is checked against the allowed values, not
    // against a fixed list as the five starting bricks are.
    for (int64_t v : next) EXPECT_TRUE(v == 2 || v == 4 || v == 8 || v == 16) << v;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_NE(c->EmptyBlockAt({x, y}), nullptr);
    EXPECT_EQ(c->destroyVfx, "VFXs/DestroyVFX_Hex");
    const GameState stored = Stored();
    EXPECT_EQ(stored.GetField(), c->gameState->GetField());
    EXPECT_EQ(stored.GetField().size(), 30u);
    EXPECT_EQ(stored.GetNextBricks(), next);
    EXPECT_EQ(PlayerProgress::Current().CurrentGameId(), "HexaMerge");
    // The preview holder grew to half size.
    EXPECT_NEAR(c->nextBlocksParent->transform().localScale.x, 0.5f, 1e-4f);
}

TEST_F(HexaMergeTest, OddColumnsSitHalfARowHigherAndTheHexagonsInterlock) {
    GameControllerHexagonal* c = StartBoard();
    const Vec2 field = c->fieldTransform->transform().Size();
    // Six rows plus the half row by which odd columns are raised make 6.5 brick heights. Columns
    // are a fifth of the field apart.
    const float w = field.x / 5, h = field.y / 6.5f;
    const Vec2 p00 = c->GetBlockAnchoredPosition({0, 0}), p10 = c->GetBlockAnchoredPosition({1, 0});
    const Vec2 p21 = c->GetBlockAnchoredPosition({2, 1}), p35 = c->GetBlockAnchoredPosition({3, 5});
    EXPECT_NEAR(p00.x, w / 2, 1e-3f);
    EXPECT_NEAR(p00.y, h / 2, 1e-3f);
    EXPECT_NEAR(p10.y - p00.y, h / 2, 1e-3f);
    EXPECT_NEAR(p21.x, 2.5f * w, 1e-3f);
    EXPECT_NEAR(p21.y, 1.5f * h, 1e-3f);
    EXPECT_NEAR(p35.y, 6 * h, 1e-3f);  // the top of the odd columns meets the field's top edge
    // A hexagon is a third wider than the column spacing, so neighbouring columns overlap by a
    // quarter of its width and the slanted sides interlock.
    EXPECT_NEAR(c->GetHexSize().x, w * 4 / 3, 1e-3f);
    EXPECT_NEAR(c->GetHexSize().y, h, 1e-3f);
    // Regular hexagons: height = width * sqrt(3) / 2.
    EXPECT_NEAR(c->GetHexSize().y / c->GetHexSize().x, 0.8660254f, 1e-3f);
    // Every cell background and brick finds its own cell.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_EQ(c->GetCoords(c->EmptyBlockAt({x, y})), Cell(x, y));
}

TEST_F(HexaMergeTest, ASavedGameResumesWithItsPreviewsAndAnEndedOrForeignOneDoesNot) {
    {
        GameControllerHexagonal* c = StartBoard();
        Deal(c, kRing, {16, 4});
        c->gameState->SetScore(40);
        c->SaveGame();
        ::Destroy(c->gameObject());
        Frames(1);
    }
    // Writes the preferences out, reads them back from the folder and drops the progress held in
    // memory, so the resumed board can come from stored data alone.
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Load(dir.path);
    PlayerProgress::ResetCurrent();
    GameControllerHexagonal* c = StartBoard();
    EXPECT_EQ(Board(c), kRing);
    EXPECT_EQ(c->NextNumbers(), (std::vector<int64_t>{16, 4}));
    EXPECT_EQ(c->gameState->Score(), 40);

    struct Case {
        const char* what;
        std::function<void(GameState&)> spoil;
    };
    // Each entry breaks one thing in an otherwise good save. The second has 25 cells where a 5 by
    // 6 board needs 30.
    const Case cases[] = {
        {"over", [](GameState& s) { s.SetIsGameOver(true); }},
        {"another size", [](GameState& s) { s.SetField(std::vector<int64_t>(25, 4)); }},
        {"no field", [](GameState& s) { s.SetField({}); }},
    };
    for (const Case& k : cases) {
        // Every pass starts from a valid saved ring, so the one change made next is the sole
        // reason for refusing it.
        Deal(c, kRing);
        k.spoil(*c->gameState);
        PlayerProgress::Current().SaveGameState("HexaMerge");
        ::Destroy(c->gameObject());
        Frames(1);
        PlayerProgress::ResetCurrent();
        c = StartBoard();
        // The five starting numbers, once each, are the mark of a freshly dealt game; the ring
        // would give a different set.
        EXPECT_EQ(NumbersOn(c), (std::multiset<int64_t>{2, 4, 8, 16, 32})) << k.what;
        EXPECT_FALSE(c->gameState->IsGameOver()) << k.what;
        EXPECT_EQ(c->gameState->Score(), 0) << k.what;
    }
}

TEST_F(HexaMergeTest, AStoredEmptyBoardDropsItsPreviews) {
    {
        GameControllerHexagonal* c = StartBoard();
        // No bricks, but two previews waiting. On return those two must land on the board and a
        // new pair be drawn, or the player would have nothing to move.
        Deal(c, {}, {4, 8});
        ::Destroy(c->gameObject());
        Frames(1);
    }
    PlayerProgress::ResetCurrent();
    GameControllerHexagonal* c = StartBoard();
    WaitIdle(c);
    EXPECT_EQ(NumbersOn(c), (std::multiset<int64_t>{4, 8}));
    EXPECT_EQ(c->NextNumbers().size(), 2u);
    EXPECT_EQ(Stored().GetField(), c->gameState->GetField());
}

TEST_F(HexaMergeTest, TheUndoBoosterTakesBackOneMoveAndANoPathLeavesNothingToUndo) {
    GameControllerHexagonal* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kPairOfFours, {2, 8});
    const BoosterPreset& undo = Offer(c, BoosterType::Undo);
    // Nothing done yet: the undo cannot be armed, so it costs nothing.
    EXPECT_EQ(c->design.boosterRow.WhyCannotAct(BoosterType::Undo), BoosterRow::kNothingToUndo);
    EXPECT_FALSE(c->design.boosterRow.OnBoosterSelected(undo));
    // With the booster not armed, this tap must neither change the board nor take diamonds.
    TapCell(c, {2, 2});
    Frames(2);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000);
    EXPECT_EQ(Board(c), kPairOfFours);

    // An unreachable target is no move either.
    Deal(c, {". . . . 4", ". . . . .", ". . . . .", ". . . . .", "4 . . . .", ". 4 . . ."}, {2, 8});
    // In the corner, (0, 0) has just two neighbours on the board, (0, 1) and (1, 0), and both hold
    // a 4. The brick at (4, 5) has no way in, and no undo entry may be kept.
    Move(c, {4, 5}, {0, 0});
    WaitIdle(c);
    EXPECT_TRUE(c->gameState->FieldSaves().empty());

    Deal(c, kPairOfFours, {2, 8});
    Move(c, {4, 5}, {1, 0});
    // No booster while the move runs.
    EXPECT_FALSE(c->design.boosterRow.OnBoosterSelected(undo));
    WaitIdle(c);
    ASSERT_EQ(c->gameState->Score(), 16);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(undo));
    // Undo needs a tap to take effect, but the cell does not matter: (3, 3) is empty.
    TapCell(c, {3, 3});
    Frames(2);
    EXPECT_EQ(Board(c), kPairOfFours);
    EXPECT_EQ(c->NextNumbers(), (std::vector<int64_t>{2, 8}));
    EXPECT_EQ(BrickObjects(c), 3);
    EXPECT_EQ(c->gameState->Score(), 0);
    // Undo takes the score back to 0, yet the top score keeps the 16 that was reached.
    EXPECT_EQ(c->gameState->TopScore(), 16);
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - undo.Price.value);
    EXPECT_FALSE(c->isBoosterSelected);
    EXPECT_EQ(Stored().GetField(), c->gameState->GetField());

    // The board plays on from the restored position.
    Move(c, {4, 5}, {1, 0});
    WaitIdle(c);
    EXPECT_EQ(c->gameState->Score(), 16);
}

TEST_F(HexaMergeTest, TheBombClearsTheSixNeighboursAndAnEmptiedBoardRefills) {
    GameControllerHexagonal* c = StartBoard();
    PlayerProgress::Current().SetDiamons(1000);
    Deal(c, kRing, {2, 8});
    const BoosterPreset& bomb = Offer(c, BoosterType::Explosion);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(bomb));
    // The bomb may be aimed at an empty cell. Around (2, 2) it removes the 4, the 16, both 8s and
    // both 2s, while the 64s stay.
    TapCell(c, {2, 2});
    WaitIdle(c);
    EXPECT_EQ(Board(c),
              (Rows{". . . . .", ". . . . 2", ". 64 . 64 .", ". . . . .", ". . . . .", ". . . . 32"}));
    // A booster is not a turn: while bricks remain on the board, the previews do not drop.
    EXPECT_EQ(c->NextNumbers(), (std::vector<int64_t>{2, 8}));
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - bomb.Price.value);

    // Clearing the only number on the board empties it: the previews drop in.
    Deal(c, {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", "2 . . . 2"}, {4, 16});
    const BoosterPreset& clearNumber = Offer(c, BoosterType::ClearNumber);
    ASSERT_TRUE(c->design.boosterRow.OnBoosterSelected(clearNumber));
    // One tap on the 2 at (0, 0) also removes the 2 at (4, 0), which leaves the board empty.
    TapCell(c, {0, 0});
    WaitIdle(c);
    EXPECT_EQ(NumbersOn(c), (std::multiset<int64_t>{4, 16}));
    EXPECT_FALSE(c->isProcessingBooster);
    EXPECT_EQ(Stored().GetField(), c->gameState->GetField());
}

TEST_F(HexaMergeTest, ARestartDuringAMergeLeavesOnlyTheNewBoard) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kPairOfFours, {2, 8});
    Move(c, {4, 5}, {1, 0});
    // Steps frame by frame until the merge is really animating, so the restart comes in the middle
    // of it. The limit of 120 frames keeps a merge that never starts from hanging the test.
    for (int i = 0; i < 120 && !c->isAnimating; ++i) Frames(1);
    ASSERT_TRUE(c->isAnimating);
    c->RestartGame();
    Frames(2);
    const Rows dealt = Board(c);
    EXPECT_EQ(NumbersOn(c), (std::multiset<int64_t>{2, 4, 8, 16, 32}));
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
    // Long enough for anything left of the old merge to finish. If it still wrote to the board,
    // the dealt bricks or the score would change.
    Seconds(3);
    EXPECT_EQ(Board(c), dealt);
    EXPECT_EQ(BrickObjects(c), 5);
    EXPECT_EQ(c->gameState->Score(), 0);
}

TEST_F(HexaMergeTest, LeavingTheBoardInTheMiddleOfAMoveTakesTheMoveBack) {
    GameControllerHexagonal* c = StartBoard();
    Deal(c, kPairOfFours, {2, 8});
    Move(c, {4, 5}, {1, 0});
    Frames(3);
    ASSERT_TRUE(c->IsTurnRunning());
    ::Destroy(c->gameObject());
    Frames(1);
    std::shared_ptr<GameState> state = PlayerProgress::Current().GetGameState<GameState>("HexaMerge");
    ASSERT_TRUE(state);
    // The undo entry made for the interrupted move has been used to take it back. Were it kept,
    // the next game could undo a move that never finished.
    EXPECT_TRUE(state->FieldSaves().empty());

    c = StartBoard();
    EXPECT_EQ(Board(c), kPairOfFours);
    EXPECT_EQ(c->NextNumbers(), (std::vector<int64_t>{2, 8}));
    EXPECT_TRUE(c->gameState->FieldSaves().empty());
}

TEST_F(HexaMergeTest, APendingTutorialBeginsInsteadOfAGameAndLaysOutItsOwnBoard) {
    GameObject* go = Templates::Instantiate(HexaMergeContent::kBoard, nullptr);
    go->name = "HexaMerge";
    auto* c = go->GetComponent<GameControllerHexagonal>();
    auto* tutorial = go->AddComponent<FakeTutorial>();
    // Attached before the first frame, so the board finds a pending lesson when it starts and
    // deals no game of its own.
    c->design.tutorialManager = tutorial;
    std::vector<std::pair<bool, Cell>> clicks;
    c->ClickOnBlockEvent.Subscribe([&](bool isBlock, Cell cell) { clicks.push_back({isBlock, cell}); });
    Frames(2);
    c->design.menuPopup->Hide(nullptr, false);
    EXPECT_EQ(tutorial->begun, 1);
    EXPECT_TRUE(c->IsFieldEmpty());
    EXPECT_TRUE(c->NextNumbers().empty());
    EXPECT_EQ(c->gameState->Score(), 0);

    // The first step lays out its board and points at a move; the board reports both clicks.
    FieldPresetSO preset;
    preset.numberBlocks = {{{0, 0}, 4}, {{0, 1}, 4}, {{3, 3}, 4}};
    c->SpawnStartingBlocks(preset);
    Move(c, {3, 3}, {1, 0});
    WaitIdle(c);
    // The flag tells whether the clicked cell held a brick: true for the 4 picked up at (3, 3),
    // false for the empty target (1, 0).
    EXPECT_EQ(clicks, (std::vector<std::pair<bool, Cell>>{{true, {3, 3}}, {false, {1, 0}}}));
    EXPECT_EQ(c->field.at({1, 0})->Number(), 16);
}

TEST_F(HexaMergeTest, TutorialHooksLayOutClearAndHideTheSideUi) {
    GameControllerHexagonal* c = StartBoard();
    c->ClearAllBlocks();
    Seconds(0.5f);
    EXPECT_TRUE(c->IsFieldEmpty());
    EXPECT_EQ(BrickObjects(c), 0);
    EXPECT_TRUE(c->NextNumbers().empty());

    FieldPresetSO preset;
    // The entry at (9, 9) lies off the 5 by 6 board and must be skipped. The two 4s are neighbours
    // but stay apart, because laying out a board does not merge.
    preset.numberBlocks = {{{1, 0}, 4}, {{0, 0}, 4}, {{9, 9}, 4}, {{3, 3}, 2}};
    c->SpawnStartingBlocks(preset);
    EXPECT_EQ(Board(c), (Rows{". . . . .", ". . . . .", ". . . 2 .", ". . . . .", ". . . . .", "4 4 . . ."}));
    // Clearing removed the previews too, so laying out the board has to draw a new pair.
    EXPECT_EQ(c->NextNumbers().size(), 2u);

    c->ShowUnNeedUiInTutorial(false);
    for (GameObject* go : {c->design.bestScoreBar.Get(), c->design.diamonBar.Get(),
                           c->design.boosterRow.boosterHolderTransform.Get()}) {
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(go->activeSelf()) << go->name;
    }
    c->ShowUnNeedUiInTutorial(true);
    for (GameObject* go : {c->design.bestScoreBar.Get(), c->design.diamonBar.Get(),
                           c->design.boosterRow.boosterHolderTransform.Get()})
        EXPECT_TRUE(go->activeSelf()) << go->name;
}
}  // namespace
