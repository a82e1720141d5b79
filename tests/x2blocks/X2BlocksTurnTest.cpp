/*
 * Plays turns through real pointer events and checks the rules around them: when a launch is taken
 * or refused, how aiming works, when the game is over, and what is saved, restored or restarted.
 * The tests deal a position, send input, step frames and then compare the board, the launcher and
 * the stored state. Boards are written top row first while field(x, y) counts from the bottom, so
 * index r is y = 6 - r. Some tests stop in the middle of a turn, and there the number of frames
 * stepped matters.
 */
#include <gtest/gtest.h>

#include "X2BlocksFixture.h"
#include "boosters/LastChancePanelUI.h"
#include "shell/EventManager.h"
#include "shell/GameOverPanelUI.h"

namespace {
// Column 0 is full with a 4 in row 1; the other columns are empty.
const Rows kFourUnderColumn = {
    {8, 0, 0, 0, 0},   {16, 0, 0, 0, 0}, {32, 0, 0, 0, 0}, {64, 0, 0, 0, 0},
    {128, 0, 0, 0, 0}, {4, 0, 0, 0, 0},  {0, 0, 0, 0, 0},
};

// Counts the cells of the board only. The ready block and the preview are not in it, so a new game
// counts 0.
int BrickCount(const GameController_X2Block* c) {
    int n = 0;
    for (const auto& row : X2BlocksTest::Board(c))
        for (int64_t v : row) n += v > 0;
    return n;
}
}  // namespace

TEST_F(X2BlocksTest, ANewGameDealsTheLauncherAndIsSaved) {
    GameController_X2Block* c = StartBoard();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->readyBlock && c->nextBlock);
    // The deal is random, so the test accepts each of the four starting values.
    for (int64_t n : {c->readyBlock->Number(), c->nextBlock->Number()})
        EXPECT_TRUE(n == 2 || n == 4 || n == 8 || n == 16) << n;
    EXPECT_EQ(BrickCount(c), 0);
    EXPECT_EQ(PlayerProgress::Current().CurrentGameId(), "X2Blocks");
    ASSERT_TRUE(Prefs::HasKey("X2Blocks"));
    // Before the first aim the launcher's own block is stored, not the preview.
    GameState_X2Block stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("X2Blocks", ""), nullptr));
    EXPECT_EQ(stored.ReadyBlockNumber(), c->readyBlock->Number());
    EXPECT_EQ(stored.NextBlockNumber(), c->nextBlock->Number());
    EXPECT_EQ(stored.GetField().size(), 35u);
}

TEST_F(X2BlocksTest, AFourLaunchedUnderAFourLandsInRowZeroAndMergesUpwards) {
    GameController_X2Block* c = StartBoard();
    Deal(c, kFourUnderColumn, 4, 2);
    // Taken before the launch, to tell afterwards whether this very block survived the merge.
    Ref<NumberedBrick> upper = c->field(0, 1);
    std::vector<int64_t> scores;
    // Records the score at each update, so the order of points is checked as well as the total: 4
    // for the landing, then 8 for the merge, 12 in all.
    auto sub = c->gameState->StateUpdate.Subscribe([&] { scores.push_back(c->gameState->Score()); });

    Launch(c, 0);

    EXPECT_EQ(scores, (std::vector<int64_t>{4, 12}));
    ASSERT_TRUE(upper);
    // The upper block is kept and doubled, and the launched one is used up. That leaves (0, 0)
    // empty and the count at six, as before.
    EXPECT_EQ(c->field(0, 1), upper);
    EXPECT_EQ(upper->Number(), 8);
    EXPECT_FALSE(c->field(0, 0));
    EXPECT_EQ(BrickCount(c), 6);
    // The preview has moved up: the 2 dealt as next is now the block to launch.
    EXPECT_EQ(c->CurrentBlock(), c->readyBlock.Get());
    EXPECT_EQ(c->readyBlock->Number(), 2);
    sub.Disconnect();
}

TEST_F(X2BlocksTest, ALaunchIntoAnotherNumberInRowOneIsRefused) {
    GameController_X2Block* c = StartBoard();
    Deal(c, kFourUnderColumn, 8, 2);
    Ref<X2Block> ready = c->readyBlock;
    // The 8 meets a 4 in row 1, so no cell is open to it. The tap goes out without WaitIdle, and
    // 20 frames give a wrongly accepted launch time to show.
    TapColumn(c, 0);
    Frames(20);
    EXPECT_EQ(c->readyBlock, ready);
    EXPECT_EQ(Board(c), kFourUnderColumn);
    EXPECT_EQ(c->gameState->Score(), 0);
    // Another column takes it: it flies to the top row.
    Launch(c, 3);
    EXPECT_EQ(Board(c)[0][3], 8);
}

TEST_F(X2BlocksTest, TheLandingGhostAppearsOnlyAfterAHoldOfThreeTenths) {
    GameController_X2Block* c = StartBoard();
    Deal(c, kFourUnderColumn, 2, 4);
    const Vec2 px = ColumnPixel(c, 2);
    Send(PlatformEvent::Type::PointerDown, px);
    // Still below the 0.3 second hold; the next 0.1 brings the total to 0.35 and passes it.
    Seconds(0.25f);
    EXPECT_FALSE(c->indicatorBlock->gameObject()->activeSelf());
    Seconds(0.1f);
    ASSERT_TRUE(c->indicatorBlock->gameObject()->activeSelf());
    // It shows where the block would stop: the top row of the empty column.
    EXPECT_EQ(c->GetCoords(c->indicatorBlock.Get()), Cell(2, 6));
    EXPECT_EQ(c->indicatorBlock->label->text, "2");
    // The release hides the ghost within the event itself, with no frame in between, and launches
    // the block.
    Send(PlatformEvent::Type::PointerUp, px);
    EXPECT_FALSE(c->indicatorBlock->gameObject()->activeSelf());
    WaitIdle(c);
    EXPECT_EQ(Board(c)[0][2], 2);
}

TEST_F(X2BlocksTest, DraggingMovesTheAimAndAReleaseOffTheStripLaunchesNothing) {
    GameController_X2Block* c = StartBoard();
    Deal(c, Rows(7, std::vector<int64_t>(5, 0)), 2, 4);
    Send(PlatformEvent::Type::PointerDown, ColumnPixel(c, 1));
    Send(PlatformEvent::Type::PointerMove, ColumnPixel(c, 3));
    // The strip reports the column under the pointer, so the aim has followed the drag from 1 to
    // 3.
    EXPECT_EQ(Strip(c)->siblingIndex, 3);
    Send(PlatformEvent::Type::PointerUp, {10, 10});  // far outside the board
    Frames(30);
    EXPECT_EQ(BrickCount(c), 0);
    // Pressed on 1, dragged to 4, released there: the block goes up column 4.
    Send(PlatformEvent::Type::PointerDown, ColumnPixel(c, 1));
    Send(PlatformEvent::Type::PointerMove, ColumnPixel(c, 4));
    Send(PlatformEvent::Type::PointerUp, ColumnPixel(c, 4));
    WaitIdle(c);
    EXPECT_EQ(Board(c)[0][4], 2);
}

TEST_F(X2BlocksTest, NothingLaunchesWhileThePreviewSlidesIntoTheLauncher) {
    GameController_X2Block* c = StartBoard();
    // Column 1 stops a block in row 1 at once, so the turn ends before the slide does.
    Rows rows(7, std::vector<int64_t>(5, 0));
    // Indexes 0 to 4 get 4, 8, 16, 32 and 64. The 2 stops under the 64 without merging, in the
    // last free cell.
    for (int r = 0; r < 5; ++r) rows[size_t(r)][1] = int64_t(4) << r;
    Deal(c, rows, 2, 4);
    // Shortens the flight to almost nothing while the slide of the preview keeps its own pace,
    // which opens the gap this test needs.
    c->flySpeed = 1000;
    TapColumn(c, 1);
    // Waits for two of the three conditions in Busy. Waiting for the launcher too would skip the
    // moment under test.
    for (int i = 0; i < 30 && (c->IsAnimating() || c->isMovingUpCurrentBlock); ++i) Frames(1);
    ASSERT_FALSE(c->IsAnimating());
    ASSERT_FALSE(c->isReadyBlockAvailable) << "the slide should still be running";
    EXPECT_EQ(BrickCount(c), 6);
    // Sent while the launcher is still empty, so column 3 must stay empty. The same launch
    // succeeds once the slide is over.
    TapColumn(c, 3);
    Frames(20);
    EXPECT_EQ(Board(c)[0][3], 0);
    WaitIdle(c);
    Launch(c, 3);
    EXPECT_EQ(Board(c)[0][3], 4);
}

TEST_F(X2BlocksTest, AFullBoardIsOverOnlyWhenNoRowOneBlockTakesTheReadyBlock) {
    GameController_X2Block* c = StartBoard();
    Rows full;
    for (int r = 0; r < 6; ++r) {
        std::vector<int64_t> row;
        for (int x = 0; x < 5; ++x) row.push_back(int64_t(2) << ((x + r) % 5));
        // Neighbours in a row or column differ by one step of the exponent, modulo 5, so no two
        // are equal and the full board holds no merge.
        full.push_back(row);
    }
    full.push_back(std::vector<int64_t>(5, 0));
    // Index 5 is row 1, which holds 2, 4, 8, 16, 32, so this is 8. With an 8 ready, column 2 still
    // takes a launch.
    const int64_t rowOne = full[5][2];
    Deal(c, full, rowOne, 2);
    // Called directly because no turn was played that would lead to the check.
    c->CheckGameOver();
    EXPECT_FALSE(c->gameState->IsGameOver());
    auto* lastChance = c->gameObject()->GetComponentInChildren<LastChancePanelUI>(true);
    ASSERT_NE(lastChance, nullptr);
    EXPECT_FALSE(lastChance->IsShown());

    // 1024 equals none of the row 1 blocks, so every column refuses it and the game is over.
    Deal(c, full, 1024, 2);
    c->CheckGameOver();
    EXPECT_TRUE(c->gameState->IsGameOver());
    EXPECT_TRUE(lastChance->IsShown());
    GameState_X2Block stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("X2Blocks", ""), nullptr));
    EXPECT_TRUE(stored.IsGameOver());
}

TEST_F(X2BlocksTest, ASavedGameIsRestoredAfterARestartOfTheApp) {
    GameController_X2Block* c = StartBoard();
    Rows rows(7, std::vector<int64_t>(5, 0));
    rows[0] = {8, 2, 0, 64, 0};
    rows[1] = {4, 0, 0, 32, 0};
    Deal(c, rows, 16, 8);
    // A turn is played first, so the save compared below comes from normal play and not only from
    // Deal.
    Launch(c, 4);  // 16 to the top of column 4, the 8 becomes the ready block
    const Rows before = Board(c);
    const int64_t score = c->gameState->Score();
    const int64_t ready = c->readyBlock->Number();
    const int64_t next = c->nextBlock->Number();
    ASSERT_EQ(ready, 8);

    // Drops the board and the progress object, so the new board has to rebuild the game from the
    // preferences.
    DestroyImmediate(c->gameObject());
    PlayerProgress::ResetCurrent();
    c = StartBoard();
    EXPECT_EQ(Board(c), before);
    EXPECT_EQ(c->gameState->Score(), score);
    EXPECT_EQ(c->readyBlock->Number(), ready);
    EXPECT_EQ(c->nextBlock->Number(), next);
}

TEST_F(X2BlocksTest, AStateThatIsOverOrOfAnotherSizeStartsANewGame) {
    // The first text has two cells where the board needs 35; the second is marked as over and
    // still holds a block. Neither may leave anything on the new board.
    for (
        const char* text :
        {R"({"field":[2,4],"readyBlockNumber":8})",
         R"({"isGameOver":true,"field":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2]})"}) {
        Prefs::SetString("X2Blocks", text);
        PlayerProgress::ResetCurrent();
        GameController_X2Block* c = StartBoard();
        EXPECT_EQ(BrickCount(c), 0) << text;
        EXPECT_FALSE(c->gameState->IsGameOver());
        // Removes this board before the next text is loaded, so two boards are not alive together.
        DestroyImmediate(c->gameObject());
    }
}

namespace {
// Every playing cell full and no row-1 block equal to 1024.
Rows FullBoard() {
    // Row 1 comes out as 2, 4, 8, 16, 32, so a ready 1024 has nowhere to go.
    Rows rows;
    for (int r = 0; r < 6; ++r) {
        std::vector<int64_t> row;
        for (int x = 0; x < 5; ++x) row.push_back(int64_t(2) << ((x + r) % 5));
        rows.push_back(row);
    }
    rows.push_back(std::vector<int64_t>(5, 0));
    return rows;
}
}  // namespace

TEST_F(X2BlocksTest, AHammerFromTheLastChancePanelClearsSpaceAndTheGameGoesOn) {
    // Enough diamonds for the hammer to be bought from the panel.
    PlayerProgress::Current().SetDiamons(500);
    GameController_X2Block* c = StartBoard();
    Deal(c, FullBoard(), 1024, 2);
    c->CheckGameOver();
    auto* lastChance = c->gameObject()->GetComponentInChildren<LastChancePanelUI>(true);
    ASSERT_TRUE(lastChance->IsShown());
    Seconds(1.5f);  // the offer pops in
    ASSERT_FALSE(lastChance->boosterButtons.empty());
    BoosterButtonUI* hammer = nullptr;
    for (auto& b : lastChance->boosterButtons)
        if (b && b->Preset().Type == BoosterType::ClearBlock) hammer = b.Get();
    ASSERT_NE(hammer, nullptr);
    Tap(PixelOf(hammer->gameObject()));
    ASSERT_TRUE(c->isBoosterSelected);
    // Picks the target in row 1. Only the empty launch row lies below it, so no block rises into
    // the gap and column 2 can take a launch again.
    Tap(PixelOf(c->field(2, 1)->gameObject()));
    WaitIdle(c);
    EXPECT_FALSE(lastChance->IsShown());
    // The over flag was set by the check above. It has to be withdrawn both here and in the saved
    // state, or a restart would discard the game.
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_FALSE(c->field(2, 1)) << "the cell under the cleared one is open again";
    GameState_X2Block stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("X2Blocks", ""), nullptr));
    EXPECT_FALSE(stored.IsGameOver());
}

TEST_F(X2BlocksTest, DecliningTheLastChanceShowsTheGameOverPanel) {
    GameController_X2Block* c = StartBoard();
    Deal(c, FullBoard(), 1024, 2);
    c->CheckGameOver();
    auto* lastChance = c->gameObject()->GetComponentInChildren<LastChancePanelUI>(true);
    Seconds(1.5f);
    // The tap goes to the close button on screen, so the panel is first given time to open.
    Tap(PixelOf(lastChance->closeButton->gameObject()));
    Seconds(0.5f);
    EXPECT_FALSE(lastChance->IsShown());
    ASSERT_TRUE(c->design.gameOverPanelUI);
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
}

TEST_F(X2BlocksTest, ARestartInTheMiddleOfATurnDealsACleanNewGame) {
    GameController_X2Block* c = StartBoard();
    Rows rows(7, std::vector<int64_t>(5, 0));
    rows[0] = {2, 4, 8, 0, 0};
    rows[1] = {4, 0, 0, 0, 0};
    Deal(c, rows, 4, 2);
    // Set after the deal, so that there is a score to lose and a best score to keep.
    c->gameState->SetScore(50);
    TapColumn(c, 0);
    Frames(3);  // the block is in the air
    // Makes sure the restart really interrupts a flight; with the block already landed, the test
    // would prove nothing.
    ASSERT_TRUE(c->IsAnimating());
    EventManager::Call_RestartGame();
    Seconds(1.f);
    EXPECT_FALSE(c->IsAnimating());
    EXPECT_FALSE(c->isMovingUpCurrentBlock);
    EXPECT_EQ(BrickCount(c), 0);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 50);
    int pieces = 0;
    // Looks for stray blocks that belong to no cell, such as the one in flight, which BrickCount
    // cannot see. The landing ghost is permanent, and objects already marked for destruction are
    // on their way out.
    for (const auto& child : c->fieldTransform->children())
        if (child->GetComponent<X2Block>() && child->name != "IndicatorBlock" && !child->IsDestroyPending())
            ++pieces;
    EXPECT_EQ(pieces, 0) << "nothing of the old turn is left on the board";
    // The new game must be playable too. Its ready block is random, so only its presence at the
    // top is checked.
    Launch(c, 3);
    EXPECT_GT(Board(c)[0][3], 0);
}
