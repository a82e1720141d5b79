/*
 * Plays the ring board through pointer and key events and checks cells, tray, score, panels and
 * the stored game. Deal and GivePiece replace the random start with a known layout and piece, a
 * drag or key press makes the move, and Seconds lets the animations run before the next check. A
 * Places value lists the big ring first and the small ring second, with E for an empty place.
 * Tests that start several boards in a loop destroy each one before the next round.
 */
#include <gtest/gtest.h>

#include "ColorRingsFixture.h"
#include "board/ThemeSO.h"
#include "boosters/BoostersController.h"
#include "games/colorrings/LineVFX.h"
#include "shell/BoardCursor.h"
#include "shell/EventManager.h"
#include "shell/GameOverPanelUI.h"
#include "shell/KeyRouter.h"

namespace {
// Colour indices as stored in Places; the same number picks the colour from the theme's
// blockColors.
constexpr int R = 0, B = 1, G = 2;

// Counts direct children only, and rfind with position 0 matches the prefix at the start of the
// name alone. Children waiting to be destroyed are skipped, because they may still be in the list
// until the engine removes them.
int ActiveChildren(GameObject* parent, const std::string& prefix) {
    int n = 0;
    for (const auto& child : parent->children())
        if (!child->IsDestroyPending() && child->activeSelf() && child->name.rfind(prefix, 0) == 0) ++n;
    return n;
}
}  // namespace

TEST_F(ColorRingsTest, ANewGameShowsNineEmptyCellsADealtPieceAndSavesThem) {
    // Six seeds, 40 to 45, vary the dealt piece, so the limits below are tried on more than one
    // deal. Prefs and progress are wiped each round to keep one round's saved game out of the
    // next.
    for (int round = 0; round < 6; ++round) {
        Random::Seed(40 + round);
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_ColorRings* c = StartBoard();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(ActiveChildren(c->fieldTransform.Get(), "Rings "), 9);
        EXPECT_EQ(ActiveChildren(c->fieldTransform.Get(), "Tile "), 9);
        EXPECT_TRUE(c->IsEmptyField());
        ASSERT_TRUE(c->nextRingController);
        const Places piece = PiecePlaces(c);
        // Zero or one free place means the piece carries two rings or one, never none.
        EXPECT_GE(ColorRingsRules::FreePlaces(piece), 0);
        EXPECT_LE(ColorRingsRules::FreePlaces(piece), 1);
        for (int color : ColorRingsRules::Colors(piece)) EXPECT_LT(color, 3);
        EXPECT_EQ(c->currentColorsCount, 3);

        const GameState_ColorRings stored = Stored();
        ASSERT_EQ(stored.GetRings().size(), 9u);
        // An empty place is stored as -1, so a free cell is written as {-1, -1}.
        for (const ColorRingState& r : stored.GetRings()) EXPECT_EQ(r.states, (std::vector<int>{-1, -1}));
        EXPECT_EQ(stored.GetNextRings(), (std::vector<int>{piece[0], piece[1]}));
        EXPECT_EQ(stored.Colors(), 3);
        EXPECT_EQ(stored.Score(), 0);
        DestroyImmediate(c->gameObject());
    }
}

TEST_F(ColorRingsTest, APieceJoinsTheCellItIsDroppedOnAndARefusedDropChangesNothing) {
    GameController_ColorRings* c = StartBoard();
    // The centre cell holds only a big ring and the piece only a small one, so they fit together:
    // {G, E} and {E, B} give {G, B}.
    Deal(c, {{{1, 1}, {G, E}}});
    GivePiece(c, {E, B});
    int merged = 0;
    c->OnMergedRing.Subscribe([&] { ++merged; });

    DragPieceTo(c, {1, 1});
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(CellPlaces(c, {1, 1}), (Places{G, B}));
    ASSERT_TRUE(c->nextRingController);  // dealt again at once: no line
    // Cell (1, 1) is entry 4 of the nine stored rings, the middle one whether they run by rows or
    // by columns.
    EXPECT_EQ(Stored().GetRings()[4].states, (std::vector<int>{G, B}));
    // An accepted placement leaves one snapshot. The count must still be 1 after the two refused
    // drops, or an undo would step back to a move that never happened.
    EXPECT_EQ(c->gameState->Saves().size(), 1u);

    // A big ring onto a cell whose big ring is taken, and a drop beside the board: both go home.
    GivePiece(c, {R, E});
    // Taken after GivePiece, so the comparison below covers only what the two refused drops might
    // write.
    const std::string saved = Prefs::GetString("ColorRings", "");
    DragPieceTo(c, {1, 1});
    DragPieceToPixel(c, {20, 900});
    Seconds(0.2f);
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(CellPlaces(c, {1, 1}), (Places{G, B}));
    EXPECT_EQ(PiecePlaces(c), (Places{R, E}));
    EXPECT_EQ(Prefs::GetString("ColorRings", ""), saved);
    EXPECT_EQ(c->gameState->Saves().size(), 1u);
    // The piece must be back at its cached tray position, not merely unplaced. The wait above
    // gives it time to travel home.
    EXPECT_NEAR(c->nextRingController->transform().anchoredPosition.x,
                c->nextRingController->cachedPosition.x, 0.01f);
    EXPECT_NEAR(c->nextRingController->transform().anchoredPosition.y,
                c->nextRingController->cachedPosition.y, 0.01f);
    // The same piece then fits a free cell.
    DragPieceTo(c, {0, 2});
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(CellPlaces(c, {0, 2}), (Places{R, E}));
}

TEST_F(ColorRingsTest, AHeldPieceHangsAboveTheFingerAndOutlinesTheCellsThatCanTakeIt) {
    GameController_ColorRings* c = StartBoard();
    Deal(c, {{{0, 0}, {R, E}}, {{1, 1}, {E, B}}, {{2, 2}, {G, B}}});
    GivePiece(c, {G, E});
    const Vec2 finger = HoldPieceOver(c, CellPixel(c, {1, 1}));
    NextRingController* piece = c->nextRingController.Get();
    // Window pixels grow downwards: the piece sits above the finger by its lift.
    const float liftPixels = Pixel({0, 0}).y - Pixel({0, ColorRingsContent::kLift}).y;
    EXPECT_NEAR(finger.y - PixelOf(piece->gameObject()).y, liftPixels, 1.f);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            RingsController* cell = c->CellAt({x, y});
            // The piece needs a free big place. Cell (0, 0) has its big ring and (2, 2) is full,
            // while (1, 1) holds only a small ring, so seven of the nine cells take it.
            const bool takes = (x != 0 || y != 0) && (x != 2 || y != 2);
            EXPECT_EQ(cell->outline->gameObject()->activeSelf(), takes) << x << "," << y;
            EXPECT_EQ(cell->targetOutline->gameObject()->activeSelf(), x == 1 && y == 1) << x << "," << y;
        }
    // Over a cell that cannot take it, nothing is marked as the target.
    Send(PlatformEvent::Type::PointerMove, finger + (CellPixel(c, {2, 2}) - CellPixel(c, {1, 1})));
    Seconds(0.15f);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_FALSE(c->CellAt({x, y})->targetOutline->gameObject()->activeSelf());
    // Released away from the board, the piece is not placed, yet the outlines must still go out.
    Send(PlatformEvent::Type::PointerUp, {20, 900});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_FALSE(c->CellAt({x, y})->outline->gameObject()->activeSelf());
}

// Score is rings cleared times lines made, and a ring shared by crossing lines counts once. The
// crossing case clears 5 rings in 2 lines for 10; the centre case clears 7 rings in 3 lines for
// 21, where counting the centre once per line would give 9 rings and 27. A single line pays no
// diamonds, two pay 2 and three pay 3.
TEST_F(ColorRingsTest, LinesScoreRingsTimesLinesClearAtOnceAndPayDiamondsASecondAfterTheShow) {
    struct Case {
        const char* what;
        Layout layout;
        Places piece;
        Cell drop;
        int score, lines, diamonds;
    } cases[] = {
        {"a red row", {{{0, 0}, {R, E}}, {{1, 0}, {E, R}}}, {R, E}, {2, 0}, 3, 1, 0},
        {"a red row and a red column crossing",
         {{{0, 0}, {R, E}}, {{1, 0}, {R, E}}, {{2, 1}, {E, R}}, {{2, 2}, {R, E}}, {{2, 0}, {E, B}}},
         {R, E},
         {2, 0},
         10,
         2,
         2},
        {"a row, a column and a diagonal through the centre",
         {{{0, 1}, {R, E}},
          {{2, 1}, {R, E}},
          {{1, 0}, {E, R}},
          {{1, 2}, {E, R}},
          {{0, 0}, {G, R}},
          {{2, 2}, {R, B}}},
         {R, E},
         {1, 1},
         21,
         3,
         3},
    };
    for (const Case& k : cases) {
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_ColorRings* c = StartBoard();
        // One threshold at 10 splits the cases: a score of 3 stays at three colours, while 10 and
        // 21 both go up to four. Reaching the threshold exactly is enough.
        c->scoresForUpgrade = {10};
        PlayerProgress::Current().SetDiamons(0);
        Deal(c, k.layout);
        GivePiece(c, k.piece);

        DragPieceTo(c, k.drop);
        EXPECT_EQ(c->gameState->Score(), k.score) << k.what;
        EXPECT_EQ(c->currentColorsCount, k.score >= 10 ? 4 : 3) << k.what;
        // The places are free at once; the tray stays empty through the show.
        EXPECT_NE(CellPlaces(c, k.drop)[0], R) << k.what;
        EXPECT_NE(CellPlaces(c, k.drop)[1], R) << k.what;
        EXPECT_FALSE(c->nextRingController) << k.what;
        Seconds(0.1f);
        RingsController* dropped = c->CellAt(k.drop);
        EXPECT_EQ(dropped->animatedImage->color, c->GetThemeSO()->blockColors[R]) << k.what;
        Seconds(0.1f);
        EXPECT_EQ(ActiveChildren(c->lineParent.Get(), "LineVFX"), k.lines) << k.what;
        // About 0.7 seconds after the drag returns, the tray is still empty. The new piece must
        // come within the next 0.15 seconds, before any diamond is paid.
        Seconds(0.5f);
        EXPECT_FALSE(c->nextRingController) << k.what;
        Seconds(0.15f);
        EXPECT_TRUE(c->nextRingController) << k.what;
        EXPECT_EQ(PlayerProgress::Current().Diamons(), 0) << k.what;
        // The balance changes only in this later stretch, about a second after the new piece is
        // dealt, and one flying diamond is on show for each one paid.
        Seconds(1.05f);
        EXPECT_EQ(PlayerProgress::Current().Diamons(), k.diamonds) << k.what;
        EXPECT_EQ(ActiveChildren(c->flightParent.Get(), "FlyingDiamond"), k.diamonds) << k.what;
        const GameState_ColorRings stored = Stored();
        EXPECT_EQ(stored.Score(), k.score) << k.what;
        // The piece dealt after the show must reach the stored game as well, or a reload would
        // bring a different tray.
        EXPECT_EQ(stored.GetNextRings()[0], PiecePlaces(c)[0]) << k.what;
        EXPECT_EQ(stored.Colors(), c->currentColorsCount) << k.what;
        DestroyImmediate(c->gameObject());
    }
}

TEST_F(ColorRingsTest, TheGameIsOverOnlyWhenAllEighteenPlacesAreFilled) {
    GameController_ColorRings* c = StartBoard();
    int overs = 0;
    c->OnGameOverEvent.Subscribe([&] { ++overs; });
    Layout layout = FullWithoutLines();
    const Places last = layout[{2, 1}];
    // Leaves one small place open, so 17 of the 18 places are filled. The layout has no lines, so
    // the final ring cannot clear anything and make room again.
    layout[{2, 1}] = {last[0], E};
    Deal(c, layout);
    c->CheckGameOver();
    EXPECT_EQ(overs, 0);
    EXPECT_FALSE(c->gameState->IsGameOver());
    // With a single place left, the next piece may carry one ring at most.
    EXPECT_EQ(c->MaxRingsCanSpawnInNext(), 1);

    GivePiece(c, {E, last[1]});
    DragPieceTo(c, {2, 1});
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(c->gameState->IsGameOver());
    EXPECT_TRUE(Stored().IsGameOver());  // written at once
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel);
    EXPECT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());

    // Declining the last chance shows the game-over panel.
    Seconds(1);
    Tap(PixelOf(c->design.boosterRow.lastChancePanel->closeButton->gameObject()));
    Seconds(1);
    EXPECT_TRUE(c->design.gameOverPanelUI->IsShown());
}

TEST_F(ColorRingsTest, ACellClearFromTheLastChanceOpensRoomAndTheGameGoesOn) {
    GameController_ColorRings* c = StartBoard();
    // Fills the board directly instead of by a move, so CheckGameOver has to be called by hand to
    // raise the last chance.
    Deal(c, FullWithoutLines());
    c->CheckGameOver();
    ASSERT_TRUE(c->design.boosterRow.lastChancePanel->IsShown());
    const Places piece = PiecePlaces(c);
    PlayerProgress::Current().SetDiamons(1000);
    Seconds(2);  // the panel's buttons pop in one after another
    GameObject* button =
        c->design.boosterRow.lastChancePanel->gameObject()->Find("Content/Frame/Boosters/BoosterClearBlock");
    ASSERT_NE(button, nullptr);
    // The first tap only selects the booster; the cell is cleared by the second tap, on the board.
    Tap(PixelOf(button));
    Frames(2);
    ASSERT_TRUE(c->isBoosterSelected);
    Tap(CellPixel(c, {1, 2}));
    Seconds(1);
    EXPECT_TRUE(c->CellAt({1, 2})->IsEmpty());
    EXPECT_FALSE(c->gameState->IsGameOver());
    EXPECT_FALSE(c->design.boosterRow.lastChancePanel->IsShown());
    // Clearing a cell this way earns no points and leaves the waiting piece as it was. The stored
    // game must drop its game-over flag too, or it would come back as finished.
    EXPECT_EQ(c->gameState->Score(), 0);
    EXPECT_EQ(PiecePlaces(c), piece);
    EXPECT_FALSE(Stored().IsGameOver());
}

TEST_F(ColorRingsTest, TheKeysCarryThePieceOverTheCellsAndDropIt) {
    GameObject::Create("Keys")->AddComponent<KeyRouter>();
    GameController_ColorRings* c = StartBoard();
    Deal(c, {{{2, 2}, {R, E}}});
    GivePiece(c, {G, E});
    BoardCursor* cursor = c->Cursor();
    ASSERT_TRUE(cursor);
    // Waits 0.2 seconds after each key so the press is handled and the piece has moved before the
    // next check or key.
    auto key = [](KeyCode k) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Key;
        e.key = k;
        Engine::Instance().QueueEvent(e);
        Seconds(0.2f);
    };
    // Compares world positions with a tolerance of one unit, since the piece and the cell have
    // different parents and the piece moves over time.
    auto over = [&](Cell cell) {
        return Vec2::Distance(c->nextRingController->transform().WorldPosition(),
                              c->CellAt(cell)->Position()) < 1;
    };
    key(KeyCode::Right);  // the first key shows the cursor
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    key(KeyCode::Right);  // the piece comes along with the first step
    ASSERT_EQ(c->KeyHeldSlot(), 0);
    EXPECT_TRUE(over({1, 0}));
    EXPECT_TRUE(c->CellAt({1, 0})->targetOutline->gameObject()->activeSelf());
    EXPECT_TRUE(c->CellAt({0, 0})->outline->gameObject()->activeSelf());
    EXPECT_FALSE(c->CellAt({2, 2})->outline->gameObject()->activeSelf());
    // From (1, 0), the first Right reaches (2, 0) and the second is stopped by the edge. Two Ups
    // reach (2, 2), and the third is stopped in turn.
    for (KeyCode k : {KeyCode::Right, KeyCode::Right, KeyCode::Up, KeyCode::Up, KeyCode::Up}) key(k);
    EXPECT_EQ(cursor->Position(), Cell(2, 2));  // the edges stop it
    EXPECT_TRUE(over({2, 2}));
    EXPECT_FALSE(c->CellAt({2, 2})->targetOutline->gameObject()->activeSelf());
    key(KeyCode::Enter);  // that cell's big ring is taken: the piece goes home
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    EXPECT_EQ(CellPlaces(c, {2, 2}), (Places{R, E}));
    EXPECT_EQ(PiecePlaces(c), (Places{G, E}));

    // The refused drop left the cursor on (2, 2), so Down moves it to (2, 1) and takes the piece
    // along again.
    key(KeyCode::Down);
    key(KeyCode::Space);  // dropped on the cursor's cell
    EXPECT_EQ(CellPlaces(c, {2, 1}), (Places{G, E}));
    EXPECT_EQ(c->KeyHeldSlot(), -1);

    // Escape puts a carried piece back; Enter alone puts it on the cursor's cell.
    Places next = PiecePlaces(c);
    key(KeyCode::Left);
    EXPECT_EQ(c->KeyHeldSlot(), 0);
    key(KeyCode::Escape);
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    EXPECT_EQ(PiecePlaces(c), next);
    // Makes sure the cell can take whatever random piece was dealt; otherwise a refused Enter
    // would look like a failure of the key.
    ASSERT_TRUE(c->CellAt({1, 1})->CanMerge(next));
    key(KeyCode::Enter);
    EXPECT_EQ(CellPlaces(c, {1, 1}), next);
    next = PiecePlaces(c);
    // The digit picks up the piece in slot 0 without moving the cursor first.
    key(KeyCode::Digit1);
    EXPECT_EQ(c->KeyHeldSlot(), 0);
    key(KeyCode::Escape);
    EXPECT_EQ(c->KeyHeldSlot(), -1);
    EXPECT_EQ(PiecePlaces(c), next);
    EXPECT_FALSE(c->CellAt({0, 0})->outline->gameObject()->activeSelf());
    EXPECT_NEAR(c->nextRingController->transform().anchoredPosition.y,
                c->nextRingController->cachedPosition.y, 0.01f);
    // A panel over the board keeps the keys.
    c->design.menuPopup->Show(nullptr, false);
    key(KeyCode::Digit1);
    EXPECT_EQ(c->KeyHeldSlot(), -1);
}

// Compares a fresh copy with its template, so a field added to the controller but lost in copying
// shows up here. References to parts of the board must lead into the copy, since a pointer into
// the template would make the board change the original.
TEST_F(ColorRingsTest, ABoardMadeFromTheTemplateKeepsEveryDesignerField) {
    GameObject* original = Templates::Get(ColorRingsContent::kBoard);
    ASSERT_TRUE(original);
    const auto* t = original->GetComponent<GameController_ColorRings>();
    GameObject* copy = Templates::Instantiate(ColorRingsContent::kBoard, nullptr);
    const auto* c = copy->GetComponent<GameController_ColorRings>();
    EXPECT_EQ(c->startColorsCount, t->startColorsCount);
    EXPECT_EQ(c->maxColorsCount, t->maxColorsCount);
    EXPECT_EQ(c->scoresForUpgrade, ColorRingsContent::ScoresForUpgrade());
    EXPECT_EQ(c->colorsProbabilities, ColorRingsContent::ColorsProbabilities());
    EXPECT_EQ(c->bricksCount, Cell(3, 3));
    EXPECT_EQ(c->design.themePath, GameController_ColorRings::kThemePath);
    EXPECT_FALSE(c->design.showsInterstitial);
    EXPECT_EQ(c->design.boosterRow.boosterPresets.size(), t->design.boosterRow.boosterPresets.size());
    // Parts of the board point into the copy; shared templates stay shared.
    for (const GameObject* part :
         {c->lineParent.Get(), c->nextRingParent.Get(), c->flightParent.Get(), c->fieldTransform.Get(),
          c->design.menuPopup->gameObject(), c->design.gameOverPanelUI->gameObject(),
          c->design.diamonBar.Get(), c->design.bestScoreBar.Get(),
          c->design.boosterRow.lastChancePanel->gameObject()})
        EXPECT_TRUE(part && part->IsChildOf(copy));
    // Unlike the three brick and ring templates below, this one lies inside the board, so each
    // copy needs its own.
    EXPECT_TRUE(c->diamondFlightTemplate && c->diamondFlightTemplate->IsChildOf(copy));
    EXPECT_EQ(c->brickTemplate.Get(), t->brickTemplate.Get());
    EXPECT_EQ(c->nextRingTemplate.Get(), t->nextRingTemplate.Get());
    EXPECT_EQ(c->emptyBrickTemplate.Get(), t->emptyBrickTemplate.Get());
}
