// Boosters on ColorRings: a cell's rings, a row or a column cleared colour by colour. Booster
// clears score nothing, pay nothing and leave the piece in the tray.
#include "boosters/BoosterExecution.h"
#include "boosters/BoostersController.h"
#include "engine/GameObject.h"
#include "games/colorrings/GameController_ColorRings.h"

// Records the selection before the switch, so a type with nothing to outline still counts as
// selected. While isBoosterSelected is set, a press on the tray piece counts as a booster target
// and Update outlines no landing cell.
void GameController_ColorRings::HighlightBoosterTarget(BoosterType type, bool active) {
    isBoosterSelected = active;
    boosterType = type;
    switch (type) {
        case BoosterType::ClearBlock:
            return HighlightBlocks(active);
        case BoosterType::ClearHorizontalLine:
        case BoosterType::ClearVerticalLine:
            // The single bool picks the base overload, not this class's own, which needs a piece
            // to test the cells against.
            return HighlightField(active);
        default:
            return;
    }
}

// A cell without rings is passed false even when active is true, matching BoosterExecute, which
// rejects ClearBlock there.
void GameController_ColorRings::HighlightBlocks(bool active) {
    for (int x = 0; x < ringControllerArray.Width(); ++x)
        for (int y = 0; y < ringControllerArray.Height(); ++y)
            if (RingsController* cell = ringControllerArray(x, y).Get())
                SetSortingOrder(cell->gameObject(), active && !cell->IsEmpty());
}

void GameController_ColorRings::HighlightFigures(bool active) {
    if (NextRingController* piece = nextRingController.Get()) SetSortingOrder(piece->gameObject(), active);
}

void GameController_ColorRings::BoosterExecute(Component* target) {
    if (isProcessingBooster) return;
    auto* cell = dynamic_cast<RingsController*>(target);
    const Cell at = CellOf(cell);
    const bool onBoard = ringControllerArray.InBounds(at);
    bool acts = false;
    switch (boosterType) {
        case BoosterType::ClearBlock:
            // The bounds test comes first, so cell is dereferenced only when its position lies on
            // the board.
            acts = onBoard && !cell->IsEmpty();
            break;
        case BoosterType::ClearHorizontalLine:
        case BoosterType::ClearVerticalLine:
            acts = onBoard;
            break;
        default:
            break;  // nothing else acts on rings
    }
    // What cannot act costs nothing.
    if (!acts || !BoosterExecution::Charge()) {
        BoosterExecution::Reject(*this);
        return;
    }
    // Set before the event and the clears, so a nested call returns at the top and IsMoveRunning()
    // already reports a move.
    isProcessingBooster = true;
    RecordInput({ReplayInputKind::Booster, int32_t(boosterType), at.x, at.y});
    PlaySound(SoundId::Destroying);
    // Reported first: the row deselects the booster before the board looks at the game again.
    BoostersController::Instance().CallBoosterProceededEvent(true);
    // boosterType is read again after the event, so deselecting must leave it alone;
    // HighlightBoosterTarget stores the type it is given even when active is false.
    if (boosterType == BoosterType::ClearBlock)
        ClearRing(*cell);
    else if (boosterType == BoosterType::ClearHorizontalLine)
        ClearHorizontalLinesRings(at.y);
    else
        ClearVerticalLinesRings(at.x);
    OnBoostersComplete();
}

void GameController_ColorRings::ClearRing(RingsController& cell) {
    cell.Clear();
}

// A target at (2, 1) gives y = 1 and clears (0, 1), (1, 1) and (2, 1).
void GameController_ColorRings::ClearHorizontalLinesRings(int y) {
    for (int x = 0; x < ringControllerArray.Width(); ++x)
        if (RingsController* cell = CellAt({x, y})) ClearRing(*cell);
}

void GameController_ColorRings::ClearVerticalLinesRings(int x) {
    for (int y = 0; y < ringControllerArray.Height(); ++y)
        if (RingsController* cell = CellAt({x, y})) ClearRing(*cell);
}

void GameController_ColorRings::OnBoostersComplete() {
    BaseGameController<void>::OnBoostersComplete();
    CheckGameOver();
}

// SpawnNextRing does nothing while nextRingController still refers to a piece, so the removed one
// must be gone by now.
void GameController_ColorRings::OnFigureRemoved(FigureController*) {
    SpawnNextRing();
}

void GameController_ColorRings::OnClearGame() {
    DestroyNextRing();
}
