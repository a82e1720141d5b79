/*
 * Runs boosters against the real ColorRings board and checks what they clear, what they cost and
 * when they are refused. Successful clears go the player's way: arm the preset through the board,
 * let frames pass, then tap a cell's pixel. Refusals set the current preset by hand and call the
 * targeting methods directly, which gets past the arming checks. Diamonds, score, tray piece and
 * stored state are read afterwards to show what a booster did or left alone.
 */
#include <gtest/gtest.h>

#include "ColorRingsFixture.h"
#include "boosters/BoostersController.h"
#include "engine/Canvas.h"

namespace {
constexpr int R = 0, B = 1, G = 2;

// The result points into the board's own preset list, so it is good only while that board lives;
// null means the board does not offer the type.
const BoosterPreset* Offered(GameController_ColorRings* c, BoosterType type) {
    for (const auto& p : c->design.boosterRow.boosterPresets)
        if (p.Type == type) return &p;
    return nullptr;
}
}  // namespace

TEST_F(ColorRingsTest, TheBoardOffersOnlyBoostersThatActOnRings) {
    GameController_ColorRings* c = StartBoard();
    std::vector<BoosterType> offered;
    for (const auto& p : c->design.boosterRow.boosterPresets) offered.push_back(p.Type);
    // Comparing whole vectors fixes the order of the row as well as its contents.
    EXPECT_EQ(offered, (std::vector<BoosterType>{BoosterType::ClearBlock, BoosterType::ClearHorizontalLine,
                                                 BoosterType::ClearVerticalLine}));
    EXPECT_EQ(c->design.boosterRow.Buttons().size(), 3u);
}

TEST_F(ColorRingsTest, BoosterClearsTakeRingsColourByColourScoreNothingAndKeepThePiece) {
    struct Case {
        BoosterType type;
        Cell tapped;
        std::vector<Cell> cleared;
    } cases[] = {
        {BoosterType::ClearBlock, {1, 1}, {{1, 1}}},
        {BoosterType::ClearHorizontalLine, {2, 1}, {{0, 1}, {1, 1}, {2, 1}}},
        {BoosterType::ClearVerticalLine, {1, 0}, {{1, 0}, {1, 1}, {1, 2}}},
    };
    for (const Case& k : cases) {
        // Each case starts from empty storage and fresh progress; otherwise the new board could
        // pick up the state saved by the case before.
        Prefs::DeleteAll();
        PlayerProgress::ResetCurrent();
        GameController_ColorRings* c = StartBoard();
        // A score other than zero shows both a clear that adds points and one that resets the
        // score.
        c->gameState->SetScore(20);
        // The middle row and middle column mix colours and half-empty cells, so a line clear has
        // to take rings whatever their colour. Cell (2, 2) lies outside all three cleared sets and
        // must keep its rings.
        Deal(c, {{{0, 1}, {R, B}},
                 {{1, 1}, {G, G}},
                 {{2, 1}, {E, B}},
                 {{1, 0}, {R, E}},
                 {{1, 2}, {E, R}},
                 {{2, 2}, {B, G}}});
        const Places piece = PiecePlaces(c);
        PlayerProgress::Current().SetDiamons(1000);
        const BoosterPreset* preset = Offered(c, k.type);
        ASSERT_NE(preset, nullptr);
        c->OnBoosterSelected(*preset);
        Frames(2);
        ASSERT_TRUE(c->isBoosterSelected);
        Tap(CellPixel(c, k.tapped));
        // Free at once; the flash and fade follow.
        for (Cell cell : k.cleared) EXPECT_TRUE(c->CellAt(cell)->IsEmpty()) << cell.x << "," << cell.y;
        Seconds(1);
        EXPECT_EQ(CellPlaces(c, {2, 2}), (Places{B, G}));
        EXPECT_EQ(c->gameState->Score(), 20);
        EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000 - preset->Price.value);
        EXPECT_FALSE(c->isBoosterSelected);
        EXPECT_EQ(PiecePlaces(c), piece);
        EXPECT_FALSE(c->CellAt(k.tapped)->bigRing->IsShown());
        const GameState_ColorRings stored = Stored();
        // Stored rings run column by column: tapped cell (2, 1) is entry 2 * 3 + 1 = 7. Both
        // places must read -1, so the clear was saved and not just shown.
        EXPECT_EQ(stored.GetRings()[size_t(k.tapped.x * 3 + k.tapped.y)].states, (std::vector<int>{-1, -1}));
        // The engine lives on through the loop, so the old board has to go before the next case
        // creates its own.
        DestroyImmediate(c->gameObject());
    }
}

TEST_F(ColorRingsTest, BoostersThatCannotActHereCostNothingAndReportFailure) {
    GameController_ColorRings* c = StartBoard();
    std::vector<bool> reports;
    // The controller outlives the test: the handler goes with `reports`.
    ScopedConnection listening(BoostersController::Instance().BoosterProceeded.Subscribe(
        [&](const BoosterPreset&, bool ok) { reports.push_back(ok); }));
    Deal(c, {{{0, 0}, {R, E}}});
    PlayerProgress::Current().SetDiamons(1000);
    for (BoosterType type : {BoosterType::ClearNumber, BoosterType::Explosion, BoosterType::Undo,
                             BoosterType::RemoveFigure, BoosterType::Swap}) {
        BoosterPreset preset;
        preset.Type = type;
        preset.Price.value = 100;
        BoostersController::Instance().currentPreset = preset;
        // Targeting is on only around the click, so each type gets one attempt and leaves no mode
        // behind for the next.
        c->HighlightBoosterTarget(type, true);
        c->OnClickHighlightedTarget(c->CellAt({0, 0}));
        c->HighlightBoosterTarget(type, false);
    }
    // ClearBlock on an empty cell does nothing either.
    BoosterPreset clear;
    clear.Type = BoosterType::ClearBlock;
    clear.Price.value = 100;
    BoostersController::Instance().currentPreset = clear;
    c->HighlightBoosterTarget(BoosterType::ClearBlock, true);
    c->OnClickHighlightedTarget(c->CellAt({2, 2}));
    // Five types the board cannot use plus one clear of an empty cell make six reports, each a
    // failure.
    EXPECT_EQ(reports, std::vector<bool>(6, false));
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 1000);
    EXPECT_EQ(CellPlaces(c, {0, 0}), (Places{R, E}));
    EXPECT_FALSE(c->isProcessingBooster);
    // A tap outside targeting mode runs nothing at all.
    c->HighlightBoosterTarget(BoosterType::ClearBlock, false);
    // This cell does hold a ring, so a clear would have something to take; the count staying at
    // six shows that the tap was ignored, not refused.
    c->OnClickHighlightedTarget(c->CellAt({0, 0}));
    EXPECT_EQ(reports.size(), 6u);
}

// The three attempts change one condition at a time: enough diamonds but no rings, rings but one
// diamond short, then rings and exactly the price, which is enough.
TEST_F(ColorRingsTest, ABoosterIsNotArmedOnAnEmptyBoardOrWithoutTheDiamonds) {
    GameController_ColorRings* c = StartBoard();
    const BoosterPreset* preset = Offered(c, BoosterType::ClearBlock);
    ASSERT_NE(preset, nullptr);
    PlayerProgress::Current().SetDiamons(1000);
    c->OnBoosterSelected(*preset);
    EXPECT_FALSE(c->isBoosterSelected);
    Deal(c, {{{1, 1}, {R, E}}});
    PlayerProgress::Current().SetDiamons(preset->Price.value - 1);
    c->OnBoosterSelected(*preset);
    EXPECT_FALSE(c->isBoosterSelected);
    PlayerProgress::Current().SetDiamons(preset->Price.value);
    c->OnBoosterSelected(*preset);
    EXPECT_TRUE(c->isBoosterSelected);
    // Only cells holding rings are raised for a cell clear.
    EXPECT_TRUE(c->CellAt({1, 1})->gameObject()->GetComponent<Canvas>());
    auto* canvas = c->CellAt({0, 0})->gameObject()->GetComponent<Canvas>();
    // An empty cell may have no canvas or one that does not override sorting; either way it is not
    // raised.
    EXPECT_TRUE(!canvas || !canvas->overrideSorting);
}
