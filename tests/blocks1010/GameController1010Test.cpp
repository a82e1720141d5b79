/*
 * Plays the Blocks1010 board through whole turns and compares the objects on the board, the
 * controller's own lists and the state stored in the preferences. A test typically starts a board,
 * sets up chosen bricks and figures with Deal and GiveFigure, then acts by a drag, a tap or a
 * direct CheckGameOver call and lets time run before it looks, since clearing, refilling and
 * rewards are spread over frames. Preferences and PlayerProgress outlive a board, so an app
 * restart is imitated by destroying the board, resetting the progress and only then starting
 * another one.
 */
#include <gtest/gtest.h>

#include <set>

#include "Blocks1010Fixture.h"
#include "boosters/BoostersController.h"
#include "games/blocks1010/FigureBlock1010SO.h"
#include "games/blocks1010/Figures1010.h"
#include "shell/EventManager.h"
#include "support/FakeTutorial.h"

namespace {
// Row 3 and column 6 full but for their crossing cell.
std::vector<Cell> CrossWithHole() {
    std::vector<Cell> cells;
    for (int i = 0; i < 10; ++i) {
        // Each loop leg skips the crossing cell (6, 3), so it is never listed: nine cells of the
        // row and nine of the column give 18 bricks, none of them twice.
        if (i != 6) cells.push_back({i, 3});
        if (i != 3) cells.push_back({6, i});
    }
    return cells;
}

// Every cell but the listed ones.
std::vector<Cell> AllBut(const std::vector<Cell>& holes) {
    std::vector<Cell> cells;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (std::find(holes.begin(), holes.end(), Cell{x, y}) == holes.end()) cells.push_back({x, y});
    return cells;
}

// True only when every block of the figure is grey. An empty slot counts as not grey, so expecting
// grey also proves that the slot still holds a figure, while expecting not grey proves nothing
// about that.
bool IsGrey(const FigureController* f) {
    for (const auto& b : f->blocks)
        if (!(b->image->color == FigureTray::kGrey)) return false;
    return !f->blocks.empty();
}
}  // namespace

// Repeats the first start with five seeds, because a repeated shape in the tray could stay hidden
// with a single lucky deal.
TEST_F(Blocks1010Test, ANewGameShowsTheBoardAndThreeDifferentFiguresAndSavesThem) {
    for (int round = 0; round < 5; ++round) {
        Random::Seed(100 + round);
        // The stored game has to go before the progress is reset and the board starts; otherwise
        // the second round would resume the first round's game instead of dealing a new one.
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_1010Blocks* c = StartBoard();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->figureControllers.size(), 3u);
        int cells = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) cells += bool(c->emptyBlocks(x, y));
        EXPECT_EQ(cells, 100);
        std::set<int> shapes(c->currentFigures.begin(), c->currentFigures.end());
        EXPECT_EQ(shapes.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(int(c->figureControllers[i]->blocks.size()),
                      Figures1010::BlockCount(c->currentFigures[i]));
            // Figures wait in the tray at half size.
            EXPECT_FLOAT_EQ(c->figureControllers[i]->transform().localScale.x, 0.5f);
        }
        EXPECT_EQ(c->gameState->GetFigures(), c->currentFigures);
        EXPECT_TRUE(Prefs::HasKey("Blocks1010"));
        // Removes this round's board at once, so that the next round does not run beside it.
        DestroyImmediate(c->gameObject());
    }
}

// The 1 x 1 dropped on (6, 3) completes ten cells of row 3 and ten of column 6. The crossing cell
// counts once, so the score is 10 + 10 - 1 = 19, and two lines pay two diamonds.
TEST_F(Blocks1010Test, ADropThatFillsARowAndAColumnClearsBothScoresEachCellOncePaysTwoDiamonds) {
    GameController_1010Blocks* c = StartBoard();
    Deal(c, CrossWithHole());
    GiveFigure(c, 1, 0, 0);
    // The balance is read before the drop and the reward checked as a difference, so the test does
    // not depend on the starting amount.
    const int diamonds = PlayerProgress::Current().Diamons();
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });

    DragFigureTo(c, 1, {6, 3});
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(SoundPlaying(c, SoundId::Landing));
    // Shape 0 was the one just dropped; the slot's entry must already have moved on from it.
    EXPECT_EQ(c->currentFigures[1] == 0, false);
    Seconds(1.0f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(c->gameState->Score(), 19);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), diamonds);  // the reward comes a second later
    // The emptied slot was refilled at once, with a shape no other slot shows.
    ASSERT_FALSE(c->figureControllers[1]->blocks.empty());
    std::set<int> shapes(c->currentFigures.begin(), c->currentFigures.end());
    EXPECT_EQ(shapes.size(), 3u);
    Seconds(1.2f);
    EXPECT_EQ(PlayerProgress::Current().Diamons(), diamonds + 2);
    // Looks at the saved form of the field too: 100 zeros mean that the cleared bricks have left
    // the state and not just the screen.
    EXPECT_EQ(c->gameState->GetField(), std::vector<int64_t>(100, 0));
}

// Holds a drag in mid-air over the gap without releasing it, so what is seen here is the preview
// and not the result of a drop.
TEST_F(Blocks1010Test, DraggingOverAGapShadesItsCellsAndLightsTheLinesThatWouldClear) {
    GameController_1010Blocks* c = StartBoard();
    Deal(c, CrossWithHole());
    GiveFigure(c, 0, 0, 0);
    FigureController* f = c->figureControllers[0].Get();
    const Vec2 press = PixelOf(f->gameObject());
    Send(PlatformEvent::Type::PointerDown, press);
    Send(PlatformEvent::Type::PointerMove, press + Vec2{0, -30});
    Seconds(0.3f);
    Vec2 finger = press + Vec2{0, -30};
    // The figure does not sit right under the finger, so the finger is steered by measurement:
    // each pass adds the pixel gap left between cell (6, 3) and the figure's lowest corner, and
    // two frames let the figure follow before the next measurement.
    for (int pass = 0; pass < 3; ++pass) {
        finger = finger + (Pixel(CellWorld(*c, {6, 3})) - Pixel(MinCornerWorld(*f)));
        Send(PlatformEvent::Type::PointerMove, finger);
        Frames(2);
    }
    // emptyBlocks holds the background cells and field the bricks on them. The gap has no brick,
    // so its shade shows on the background cell, while the lines light up on bricks.
    NumberedBrick* cell = c->emptyBlocks.at({6, 3}).Get();
    const Color figureColor = f->blocks[0]->originalColor;
    EXPECT_FALSE(cell->image->color == cell->originalColor);
    // Comparing the sums of the channels asks only for a shade darker than the figure, whatever
    // its exact colour.
    EXPECT_LT(cell->image->color.r + cell->image->color.g + cell->image->color.b,
              figureColor.r + figureColor.g + figureColor.b);
    // One brick from each line: (6, 0) lies in the column and (0, 3) in the row.
    EXPECT_TRUE(c->field.at({6, 0})->image->color == figureColor);
    EXPECT_TRUE(c->field.at({0, 3})->image->color == figureColor);
    // Off the board nothing is shaded and nothing lights up.
    Send(PlatformEvent::Type::PointerMove, Pixel({540, 1900}));
    Frames(2);
    EXPECT_TRUE(cell->image->color == cell->originalColor);
    EXPECT_TRUE(c->field.at({6, 0})->image->color == c->field.at({6, 0})->originalColor);
    Send(PlatformEvent::Type::PointerUp, Pixel({540, 1900}));
}

// A refused drop must leave the tray, the board and the stored text as they were, and the figure
// must remain usable afterwards.
TEST_F(Blocks1010Test, ADropPartlyOffTheBoardIsRefusedWithMoveBackAndChangesNothing) {
    GameController_1010Blocks* c = StartBoard();
    Deal(c, {{0, 0}});
    GiveFigure(c, 2, 3, 0);  // a bar of four
    const std::string saved = Prefs::GetString("Blocks1010", "");
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });

    // With its first block at x = 8 the bar would cover x = 8 to 11, while the board ends at 9.
    DragFigureTo(c, 2, {8, 5});  // the last two blocks would hang over the right edge
    Seconds(0.5f);
    EXPECT_EQ(drops, 0);
    EXPECT_TRUE(SoundPlaying(c, SoundId::MoveBack));
    EXPECT_EQ(c->figureControllers[2]->blocks.size(), 4u);
    EXPECT_EQ(c->currentFigures[2], 3);
    EXPECT_EQ(Bricks(c), 1);
    EXPECT_EQ(Prefs::GetString("Blocks1010", ""), saved);
    // It glides home and the same figure can then be put on the board.
    EXPECT_NEAR(c->figureControllers[2]->transform().anchoredPosition.x,
                c->figureControllers[2]->CachedPosition().x, 0.01f);
    DragFigureTo(c, 2, {2, 5});
    Seconds(0.5f);
    EXPECT_EQ(drops, 1);
    // The brick dealt at (0, 0) plus the four blocks of the bar.
    EXPECT_EQ(Bricks(c), 5);
    for (int x = 2; x < 6; ++x) EXPECT_TRUE(c->field.at({x, 5})) << x;
}

// The board is edited without a drop, so CheckGameOver is called by hand to bring the figures'
// colours up to date. The same call must both grey a figure and give its colour back.
TEST_F(Blocks1010Test, FiguresThatFitNowhereTurnGreyAndComeBackWhenThereIsRoom) {
    GameController_1010Blocks* c = StartBoard();
    GiveFigure(c, 0, 0, 0);   // single
    GiveFigure(c, 1, 5, 0);   // square
    GiveFigure(c, 2, 1, 90);  // upright pair
    Deal(c, AllBut({{4, 4}}));
    c->CheckGameOver();
    EXPECT_FALSE(IsGrey(c->figureControllers[0].Get()));
    EXPECT_TRUE(IsGrey(c->figureControllers[1].Get()));
    EXPECT_TRUE(IsGrey(c->figureControllers[2].Get()));
    EXPECT_FALSE(c->gameState->IsGameOver());

    // The second hole lies above the first, which makes room for the upright pair but not for the
    // square, which needs two by two cells.
    Deal(c, AllBut({{4, 4}, {4, 5}}));
    c->CheckGameOver();
    EXPECT_FALSE(IsGrey(c->figureControllers[2].Get()));
    EXPECT_TRUE(IsGrey(c->figureControllers[1].Get()));
    EXPECT_TRUE(c->figureControllers[2]->blocks[0]->image->color ==
                c->figureControllers[2]->blocks[0]->originalColor);
}

// Holes (4, 4) and (4, 5) are stacked and (0, 0) stands alone, so a flat pair finds no two free
// cells side by side, and the 3 x 3 and the square find even less room.
TEST_F(Blocks1010Test, TheGameEndsOnlyWhenNoFigureOfTheTrayFits) {
    GameController_1010Blocks* c = StartBoard();
    int overs = 0;
    c->OnGameOverEvent.Subscribe([&] { ++overs; });
    GiveFigure(c, 0, 7, 0);
    GiveFigure(c, 1, 5, 0);
    GiveFigure(c, 2, 1, 0);  // a flat pair: fits the hole below only when turned
    Deal(c, AllBut({{4, 4}, {4, 5}, {0, 0}}));
    c->CheckGameOver();
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(c->gameState->IsGameOver());
    // Written at once: the stored state says the game is over.
    GameState1010 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Blocks1010", ""), nullptr));
    EXPECT_TRUE(stored.IsGameOver());

    // Turned by 90 degrees the pair fits the stacked holes. The next check takes the game-over
    // mark back and does not raise the event a second time.
    GiveFigure(c, 2, 1, 90);
    c->CheckGameOver();
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(c->gameState->IsGameOver());
}

TEST_F(Blocks1010Test, TheTrayComesBackAfterARestartWithItsFiguresRotationsAndColours) {
    GameController_1010Blocks* c = StartBoard();
    GiveFigure(c, 0, 6, 270, 5);
    GiveFigure(c, 1, 4, 90, 2);
    GiveFigure(c, 2, 2, 180, 8);
    Deal(c, {{1, 1}, {2, 1}});
    // Deal and GiveFigure change the board directly and not by a move, so the game is saved
    // explicitly before the board goes.
    c->SaveGame();
    DestroyImmediate(c->gameObject());
    PlayerProgress::ResetCurrent();  // the app starts again and reads the preferences

    c = StartBoard();
    EXPECT_EQ(c->currentFigures, (std::vector<int>{6, 4, 2}));
    EXPECT_EQ(c->currentFigureRotations, (std::vector<float>{270, 90, 180}));
    const int colors[] = {5, 2, 8};
    for (int i = 0; i < 3; ++i) {
        FigureController* f = c->figureControllers[i].Get();
        EXPECT_FLOAT_EQ(f->transform().localRotation, c->currentFigureRotations[i]);
        ASSERT_FALSE(f->blocks.empty());
        // GiveFigure hands the colour to SpawnFigure and keeps no list of it, so the restored
        // colour is read from the bricks themselves.
        EXPECT_EQ(dynamic_cast<NumberedBrick*>(f->blocks[0].Get())->ColorIndex(), colors[i]);
    }
    EXPECT_EQ(Bricks(c), 2);
    EXPECT_TRUE(c->field.at({1, 1}) && c->field.at({2, 1}));
}

// Selecting the booster only arms it: the figures are blocked until one is tapped, and that tap
// removes the figure, takes the price and ends the selection.
TEST_F(Blocks1010Test, RemoveFigureTakesTheTappedFigureAndChargesItsPrice) {
    GameController_1010Blocks* c = StartBoard();
    Deal(c, {{0, 0}});
    PlayerProgress::Current().SetDiamons(500);
    const BoosterPreset* remove = nullptr;
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::RemoveFigure) remove = &p;
    ASSERT_NE(remove, nullptr);
    c->OnBoosterSelected(*remove);
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    EXPECT_TRUE(c->figureControllers[1]->IsBlocked());

    Tap(PixelOf(c->figureControllers[1]->gameObject()));
    Frames(3);
    EXPECT_TRUE(c->figureControllers[1]->blocks.empty());
    // -1 marks a slot without a figure, in the controller's list as well as in the saved state.
    EXPECT_EQ(c->currentFigures[1], -1);
    // The price comes from the preset, so a change of price does not break the test.
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 500 - remove->Price.value);
    EXPECT_FALSE(c->isBoosterSelected);
    EXPECT_FALSE(c->figureControllers[0]->IsBlocked());
    // The others stay; the empty slot is dealt again with the next drop.
    EXPECT_FALSE(c->figureControllers[0]->blocks.empty());
    EXPECT_FALSE(c->figureControllers[2]->blocks.empty());
    GameState1010 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Blocks1010", ""), nullptr));
    EXPECT_EQ(stored.GetFigures()[1], -1);
}

// The board is built by hand here because the tutorial has to be attached before the first frames
// run; a board that starts without one would deal its tray.
TEST_F(Blocks1010Test, DuringTheTutorialADropNeitherRefillsNorSavesNorEndsTheGame) {
    GameObject* go = Templates::Instantiate(Blocks1010Content::kBoard, nullptr);
    go->name = "Blocks1010";
    auto* c = go->GetComponent<GameController_1010Blocks>();
    auto* tutorial = go->AddComponent<FakeTutorial>();
    c->design.tutorialManager = tutorial;
    Frames(2);
    c->design.menuPopup->Hide(nullptr, false);
    EXPECT_EQ(tutorial->begun, 1);
    for (const auto& f : c->figureControllers) EXPECT_TRUE(f->blocks.empty());
    EXPECT_FALSE(Prefs::HasKey("Blocks1010"));

    const auto figure = FigureBlock1010SO::Load("Blocks1010/TutorialFigure");
    ASSERT_TRUE(figure);
    c->SpawnFigure(figure->figureControllerIndex, figure->figureIndex, figure->figureRotation,
                   figure->colorIndex);
    Seconds(0.3f);
    int drops = 0;
    c->OnFigurePointerUp.Subscribe([&] { ++drops; });
    DragFigureTo(c, figure->figureControllerIndex, {3, 4});
    Seconds(1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(Bricks(c), Figures1010::BlockCount(figure->figureIndex));
    for (const auto& f : c->figureControllers) EXPECT_TRUE(f->blocks.empty());
    EXPECT_FALSE(Prefs::HasKey("Blocks1010"));
    // With all three slots empty no figure fits, yet an empty tray does not count as a loss.
    EXPECT_FALSE(c->gameState->IsGameOver());

    // The closing step hands over a normal tray; clearing the board empties every cell.
    c->ClearAllBlocks();
    c->SpawnFigures();
    Seconds(0.5f);
    EXPECT_EQ(Bricks(c), 0);
    for (const auto& f : c->figureControllers) EXPECT_FALSE(f->blocks.empty());
}

// The first drop earns 19 points, then a 3 x 3 and two loose bricks are left lying about, so that
// the restart has a score, a tray and a board to clear.
TEST_F(Blocks1010Test, RestartDealsAFreshGameAndKeepsTheBestScore) {
    GameController_1010Blocks* c = StartBoard();
    Deal(c, CrossWithHole());
    GiveFigure(c, 0, 0, 0);
    DragFigureTo(c, 0, {6, 3});
    Seconds(1);
    ASSERT_EQ(c->gameState->Score(), 19);
    GiveFigure(c, 1, 7, 0);
    Deal(c, {{0, 0}, {5, 5}});

    EventManager::Call_RestartGame();
    Seconds(0.5f);
    EXPECT_EQ(Bricks(c), 0);
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(c->gameState->TopScore(), 19);
    EXPECT_FALSE(c->gameState->IsGameOver());
    std::set<int> shapes(c->currentFigures.begin(), c->currentFigures.end());
    EXPECT_EQ(shapes.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(int(c->figureControllers[i]->blocks.size()), Figures1010::BlockCount(c->currentFigures[i]))
            << i;
    // Bricks under the board rectangle: only the hundred background cells are left.
    int objects = 0;
    // Objects waiting to be destroyed are still listed as children, so they are skipped; counting
    // them would mistake removed bricks for remaining ones.
    for (const auto& child : c->fieldTransform->children())
        if (!child->IsDestroyPending()) ++objects;
    EXPECT_EQ(objects, 100);
}

// Writes a saved game by hand for each case and starts a board on it, to see which slots come back
// filled and whether the score survives.
TEST_F(Blocks1010Test, StoredTraysAreRestoredAsTheyWereOrReplacedWhenUnusable) {
    struct Case {
        const char* what;
        std::vector<int> figures;
        bool resumes;              // score and tray kept
        std::vector<bool> filled;  // which slots hold a figure afterwards
    } cases[] = {
        {"a slot emptied by a discard stays empty", {2, -1, 5}, true, {true, false, true}},
        {"an empty tray is dealt again", {-1, -1, -1}, true, {true, true, true}},
        {"a shape the catalogue lacks leaves its slot empty", {2, 42, 5}, true, {true, false, true}},
        {"a tray of the wrong size starts a new game", {2, 5}, false, {true, true, true}},
    };
    for (const Case& c : cases) {
        GameState1010 stored;
        std::vector<int64_t> field(100, 0);
        // The first entry of the saved field is cell (0, 0), the cell checked on the restored
        // board.
        field[0] = 4;
        stored.SetField(field);
        stored.SetScore(33);
        // Rotations and colours get as many entries as there are figures, so in the last case all
        // three lists are equally long and only their length of two is unusual.
        std::vector<float> rotations(c.figures.size(), 90.f);
        std::vector<int> colors(c.figures.size(), 3);
        stored.SetFigures(c.figures, colors, rotations);
        Prefs::DeleteAll();
        Prefs::SetString("Blocks1010", stored.ToJsonText());
        // Must follow the writing of the preferences, so that the new board reads this case's game
        // and not progress held from the one before.
        PlayerProgress::ResetCurrent();

        GameController_1010Blocks* board = StartBoard();
        EXPECT_EQ(board->gameState->Score(), c.resumes ? 33 : 0) << c.what;
        EXPECT_TRUE(board->field.at({0, 0})) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(!board->figureControllers[i]->blocks.empty(), c.filled[i]) << c.what << " slot " << i;
            EXPECT_EQ(board->currentFigures[i] >= 0, c.filled[i]) << c.what << " slot " << i;
        }
        // The shape is compared only where slot 0 held a figure that should return; a tray dealt
        // again from three empty slots may show other shapes there.
        if (c.resumes && c.figures[0] >= 0) {
            EXPECT_EQ(board->currentFigures[0], c.figures[0]) << c.what;
        }
        DestroyImmediate(board->gameObject());
    }
}

TEST_F(Blocks1010Test, ABombFromTheLastChanceOpensRoomAndTheGameGoesOn) {
    GameController_1010Blocks* c = StartBoard();
    GiveFigure(c, 0, 7, 0);
    GiveFigure(c, 1, 5, 0);
    GiveFigure(c, 2, 6, 90);
    // Two holes in every row and column, none next to another: nothing of the tray fits.
    std::vector<Cell> holes;
    // Row i is open at x = i and x = (i + 3) % 10: row 0 at 0 and 3, row 7 at 7 and 0. Open cells
    // touch only at corners, so even a pair would not fit, and no row or column is full.
    for (int i = 0; i < 10; ++i) holes.insert(holes.end(), {Cell{i, i}, Cell{(i + 3) % 10, i}});
    Deal(c, AllBut(holes));
    c->CheckGameOver();
    ASSERT_TRUE(c->gameState->IsGameOver());
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel && c->design.boosterRow.lastChancePanel->IsShown());

    PlayerProgress::Current().SetDiamons(1000);
    const BoosterPreset* bomb = nullptr;
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == BoosterType::Explosion) bomb = &p;
    ASSERT_NE(bomb, nullptr);
    Seconds(2);  // the panel's buttons pop in one after another
    GameObject* button =
        c->design.boosterRow.lastChancePanel->gameObject()->Find("Content/Frame/Boosters/BoosterExplosion");
    ASSERT_NE(button, nullptr);
    Tap(PixelOf(button));
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    // Row 6 is open at x = 6 and 9, so (5, 6) holds a brick that can be tapped.
    Tap(PixelOf(c->field.at({5, 6})->gameObject()));
    Seconds(1.5f);

    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - bomb->Price.value);
    EXPECT_FALSE(c->field.at({5, 6}));
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
    EXPECT_FALSE(IsGrey(c->figureControllers[1].Get()));  // the square fits the blast hole
}

// Unlike a discard during normal play, which leaves the slot at -1 until the next drop, one bought
// from the last chance panel must refill the slot itself.
TEST_F(Blocks1010Test, ADiscardBoughtFromTheLastChanceDealsANewFigureIntoTheEmptiedSlot) {
    GameController_1010Blocks* c = StartBoard();
    GiveFigure(c, 0, 7, 0);
    GiveFigure(c, 1, 5, 0);
    GiveFigure(c, 2, 6, 90);
    std::vector<Cell> holes;
    for (int i = 0; i < 10; ++i) holes.insert(holes.end(), {Cell{i, i}, Cell{(i + 3) % 10, i}});
    Deal(c, AllBut(holes));
    c->CheckGameOver();
    ASSERT_TRUE(c->gameState->IsGameOver());
    PlayerProgress::Current().SetDiamons(1000);
    Seconds(2);  // the panel's buttons pop in one after another
    GameObject* button = c->design.boosterRow.lastChancePanel->gameObject()->Find(
        "Content/Frame/Boosters/BoosterRemoveFigure");
    ASSERT_NE(button, nullptr);
    Tap(PixelOf(button));
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    Tap(PixelOf(c->figureControllers[1]->gameObject()));
    Frames(2);

    // A paid rescue leaves a figure in the slot (before, the slot stayed empty and the game ended
    // again at once); a shape no other slot shows.
    ASSERT_FALSE(c->figureControllers[1]->blocks.empty());
    EXPECT_TRUE(Figures1010::IsValidIndex(c->currentFigures[1]));
    // Shapes 7 and 6 are still shown by slots 0 and 2.
    EXPECT_NE(c->currentFigures[1], 7);
    EXPECT_NE(c->currentFigures[1], 6);
    EXPECT_FALSE(c->figureControllers[0]->blocks.empty());
    Seconds(0.5f);
    // The new shape is drawn at random and only the 1 x 1 fits these single holes, so the test
    // asks the controller whether it fits and expects the game-over mark and the panel to agree
    // with the answer.
    const bool fits = c->CanPlaceFigure(*c->figureControllers[1]);
    EXPECT_EQ(c->gameState->IsGameOver(), !fits);
    EXPECT_EQ(c->design.boosterRow.lastChancePanel->IsShown(), !fits);
    GameState1010 stored;
    ASSERT_TRUE(stored.FromJsonText(Prefs::GetString("Blocks1010", ""), nullptr));
    EXPECT_EQ(stored.GetFigures()[1], c->currentFigures[1]);
}
