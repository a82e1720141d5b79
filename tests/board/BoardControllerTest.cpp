/*
 * Tests what the games share in their base controller: finding or creating the saved state on the
 * first frame, obeying hub commands, restarting, ending, the explosion and raising an object above
 * a dimmer. TestBoard counts starts, resets and menus, so the tests can tell which steps ran and
 * how often. A board does nothing until its first frame, so stored states have to be in the
 * preferences before it. Timed steps are checked shortly before and after they are due.
 */
#include <filesystem>

#include "BoardFixture.h"
#include "board/SortingOrderApplier.h"
#include "content/BoardContent.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "progress/GameState.h"
#include "shell/EventManager.h"

using BoardController = BoardTest;

TEST_F(BoardController, FirstFrameRegistersANewStateUnderTheBoardName) {
    TestBoard* board = Board("Make10");
    EXPECT_EQ(board->starts, 0);
    Frames(1);
    EXPECT_EQ(board->starts, 1);
    ASSERT_NE(board->gameState, nullptr);
    PlayerProgress& progress = PlayerProgress::Current();
    // Progress and board must hold the same object, not equal copies, or points scored on the
    // board would be missing from what is saved.
    EXPECT_EQ(progress.GetGameState<GameState>("Make10"), board->gameState);
    EXPECT_EQ(progress.CurrentGameId(), "Make10");
    EXPECT_EQ(board->stateIdAtStart, "Make10");  // set before the game starts
    Frames(2);
    // Later frames must not start the game again.
    EXPECT_EQ(board->starts, 1);
}

TEST_F(BoardController, FirstFrameResumesTheStoredState) {
    GameState saved;
    saved.SetScore(42);
    saved.SetField({2, 0, 4});
    Prefs::SetString("Get11Blocks", saved.ToJsonText());
    TestBoard* board = Board("Get11Blocks");
    Frames(1);
    ASSERT_NE(board->gameState, nullptr);
    EXPECT_EQ(board->gameState->Score(), 42);
    EXPECT_EQ(board->gameState->GetField(), (std::vector<int64_t>{2, 0, 4}));
}

TEST_F(BoardController, HubCommandsReachOnlyTheActiveBoard) {
    TestBoard* first = Board("X2Blocks");
    TestBoard* hidden = Board("Make10");
    // Hidden before its first frame and never shown again, this board must stay silent through all
    // the commands below.
    hidden->gameObject()->SetActive(false);
    Frames(1);
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_EQ(first->menus, 1);
    EXPECT_EQ(hidden->menus, 0);

    first->gameObject()->SetActive(false);
    EventManager::Call_ShowGameMenuEvent();
    EXPECT_EQ(first->menus, 1);
    first->gameObject()->SetActive(true);

    // The default restart: reset, then a fresh game.
    EventManager::Call_RestartGame();
    EXPECT_EQ(first->resets, 1);
    // One start came from the first frame and one from the restart; hiding and showing the board
    // added none.
    EXPECT_EQ(first->starts, 2);

    DestroyImmediate(first->gameObject());
    TestBoard* next = Board("Blocks1010");
    Frames(1);
    EventManager::Call_ShowGameMenuEvent();
    EventManager::Call_EndGame();
    EXPECT_EQ(next->menus, 2);  // once asked, once by the end of the game
    EXPECT_EQ(hidden->menus, 0);
}

TEST_F(BoardController, RestartResetsSavesAndDealsAFreshBoard) {
    TestBoard* board = Board("HexaMerge");
    Frames(1);
    board->gameState->SetScore(300);
    board->gameState->AddGameStateToSaveList();
    Brick(board, {1, 1});
    board->RestartGame();
    EXPECT_TRUE(board->gameState->IsGameOver());
    EXPECT_TRUE(board->gameState->FieldSaves().empty());
    GameState stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("HexaMerge"), nullptr));
    EXPECT_TRUE(stored.IsGameOver());
    EXPECT_TRUE(stored.FieldSaves().empty());
    // The stored text still has the 300 points because it is written before the reset. In memory
    // the score is already 0, and the 300 survive only as the best score.
    EXPECT_EQ(stored.Score(), 300);
    SaveFileDaveHandler::WaitForWrites();  // the progress file is written by the writer thread
    EXPECT_TRUE(std::filesystem::exists(dir.File("data.dat")));
    // Without a screen cover the fresh game is dealt at once.
    EXPECT_EQ(board->resets, 1);
    EXPECT_TRUE(board->IsEmptyField());
    EXPECT_EQ(board->gameState->Score(), 0);
    EXPECT_EQ(board->gameState->TopScore(), 300);
    EXPECT_EQ(board->starts, 2);
}

TEST_F(BoardController, EndGameShowsTheMenuThenDealsAFreshGameBehindIt) {
    TestBoard* board = Board("ColorRings");
    Frames(1);
    board->gameState->SetScore(50);
    board->EndGame();
    EXPECT_EQ(board->menus, 1);
    EXPECT_TRUE(board->gameState->IsGameOver());
    // Unlike a direct restart, the end of a game leaves the board alone at first, so the menu can
    // come up before the reset within 0.15 seconds.
    EXPECT_EQ(board->resets, 0);
    Seconds(0.15f);
    EXPECT_EQ(board->resets, 1);
    EXPECT_EQ(board->gameState->Score(), 0);
    EXPECT_EQ(board->starts, 2);
}

TEST_F(BoardController, GameOverRaisesTheEvent) {
    TestBoard* board = Board();
    int raised = 0;
    ScopedConnection c = board->OnGameOverEvent.Subscribe([&] { ++raised; });
    board->OnGameOver();
    EXPECT_EQ(raised, 1);
}

TEST_F(BoardController, ExplosionEmptiesTheCentreAtOnceAndTheRingAfterAQuarterSecond) {
    BoardContent::RegisterTemplates();
    TestBoard* board = Board();
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) Brick(board, {x, y});
    // {4, 4} lies just outside the three by three blast around {2, 2} and must survive it.
    Ref<NumberedBrick> far(Brick(board, {4, 4}));
    // The reference turns false once the brick object is destroyed. This separates leaving the
    // field, which happens at once, from the end of the animation.
    Ref<NumberedBrick> centre(board->field(2, 2));
    bool done = false;
    BoosterExecution::AnimateDestroy(*board, {2, 2}, [&] { done = true; });
    EXPECT_FALSE(board->field(2, 2));
    EXPECT_TRUE(centre);  // still playing its destroy animation
    GameObject* effect = board->fieldTransform->Find("DestroyVFX");
    ASSERT_NE(effect, nullptr);
    // The numbers fit cells 100 units wide: the middle of cell 2 is at 2.5 * 100 = 250, and three
    // cells across make 300.
    EXPECT_EQ(effect->transform().anchoredPosition, Vec2(250, 250));
    EXPECT_EQ(effect->transform().Size(), Vec2(300, 300));
    EXPECT_EQ(effect->transform().anchorMin, Vec2(0, 0));

    Seconds(0.2f);
    EXPECT_TRUE(board->field(1, 1));
    // The ring is still there at 0.2 seconds and gone by 0.35. The callback is likewise pinned
    // between 0.95 and 1.05 seconds.
    Seconds(0.15f);
    EXPECT_FALSE(centre);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) EXPECT_FALSE(board->field(x, y)) << x << "," << y;
    EXPECT_TRUE(board->field(4, 4));
    EXPECT_TRUE(far);
    Seconds(0.6f);
    EXPECT_FALSE(done);
    Seconds(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(board->fieldTransform->Find("DestroyVFX"), nullptr);
}

TEST_F(BoardController, ExplosionAtACornerTakesItsThreeNeighbours) {
    BoardContent::RegisterTemplates();
    TestBoard* board = Board();
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 2; ++y) Brick(board, {x, y});
    BoosterExecution::AnimateDestroy(*board, {0, 0}, nullptr);
    Seconds(0.4f);
    int left = 0;
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 2; ++y) left += board->field(x, y) ? 1 : 0;
    // Of the nine bricks the blast takes {0, 0}, {1, 0}, {0, 1} and {1, 1}, which leaves five.
    // Neighbours beyond the edge are passed over, and the missing callback is accepted.
    EXPECT_EQ(left, 5);
    EXPECT_FALSE(board->field(1, 1));
}

TEST_F(BoardController, MissingEffectStillCompletes) {
    TestBoard* board = Board();
    board->destroyVfx = "VFXs/NoSuchEffect";
    Log::Capture log;
    bool done = false;
    board->SpawnDestroyAnimation({1, 1}, [&] { done = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template registered at 'VFXs/NoSuchEffect'"));
    // The callback must come even without an effect to play, or a booster waiting for it would
    // never finish.
    Seconds(1.05f);
    EXPECT_TRUE(done);
}

TEST_F(BoardController, RaisedObjectDrawsAndCatchesInputAboveTheDimmer) {
    TestBoard* board = Board();
    NumberedBrick* brick = Brick(board, {2, 2});
    GameObject* dimmer = GameObject::Create("Dimmer");
    dimmer->transform().Stretch();
    dimmer->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    const Vec2 pixel = PixelOf(brick->gameObject());
    // The dimmer covers the whole screen and was added later, so it catches the pointer first.
    EXPECT_EQ(EventSystem::RaycastAt(pixel), dimmer);

    board->SetSortingOrder(brick->gameObject(), true);
    auto* canvas = brick->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 3);
    // A nested canvas with its own sorting needs its own raycaster; without one the brick would be
    // drawn on top but get no input.
    EXPECT_NE(brick->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(EventSystem::RaycastAt(pixel), brick->gameObject());

    board->SetSortingOrder(brick->gameObject(), false);
    // Both components were added only for the highlight, so lowering the brick takes both away and
    // the dimmer catches input again.
    EXPECT_EQ(brick->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(brick->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(EventSystem::RaycastAt(pixel), dimmer);
}

TEST_F(BoardController, ALayerTheObjectAlreadyHadIsRestoredNotRemoved) {
    TestBoard* board = Board();
    GameObject* panel = GameObject::Create("Panel", Root());
    auto* own = panel->AddComponent<Canvas>();
    own->sortingOrder = 7;
    board->HighlightSortingOrder = 5;
    board->SetSortingOrder(panel, true);
    EXPECT_EQ(panel->GetComponent<Canvas>(), own);
    EXPECT_TRUE(own->overrideSorting);
    // The highlight order replaces the panel's own 7 even though 5 is lower, so the old order has
    // to be remembered.
    EXPECT_EQ(own->sortingOrder, 5);
    board->SetSortingOrder(panel, false);
    // The panel's canvas was there before the highlight, so it stays and gets its order 7 and its
    // sorting flag back. Only the raycaster, which the panel never had, must be gone.
    EXPECT_EQ(panel->GetComponent<Canvas>(), own);
    EXPECT_FALSE(own->overrideSorting);
    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_EQ(panel->GetComponent<GraphicRaycaster>(), nullptr);
}
