// ColorRings on the shared key layer: the piece is the tray's one slot. Picked up (1, Tab or an
// arrow) it hangs over the cursor's cell with the same outlines as under a finger; Enter or Space
// drops it there through the pointer's drop, Escape puts it back. The cursor shows a place that
// cannot take it.
#include "engine/GameObject.h"
#include "games/colorrings/GameController_ColorRings.h"

bool GameController_ColorRings::OnKeyPick(int slot, Cell cursor) {
    NextRingController* piece = nextRingController.Get();
    if (slot != 0 || !piece || isBoosterSelected || !ringControllerArray.InBounds(cursor)) return false;
    if (!piece->IsHeld()) {
        Ref<NextRingController> alive(piece);
        piece->Hold();
        if (!alive) return false;
    }
    keyHolding_ = true;
    CarryPieceOver(cursor);
    return true;
}

void GameController_ColorRings::OnKeyCursorMoved(Cell c) {
    // The only piece comes along with the first step.
    if (!keyHolding_) {
        OnKeyPick(0, c);
        return;
    }
    CarryPieceOver(c);
}

bool GameController_ColorRings::KeyHeldFits(Cell c) const {
    const NextRingController* piece = nextRingController.Get();
    const RingsController* cell = CellAt(c);
    return piece && cell && ColorRingsRules::CanMerge(cell->colorStates, piece->States());
}

void GameController_ColorRings::CarryPieceOver(Cell c) {
    NextRingController* piece = nextRingController.Get();
    const RingsController* cell = CellAt(c);
    if (!piece || !cell) return;
    keyCell_ = c;
    piece->GlideTo(piece->WorldToAnchoredPosition(cell->Position()));
}

void GameController_ColorRings::OnKeyPlay(Cell c) {
    if (!keyHolding_ && !OnKeyPick(0, c)) return;
    NextRingController* piece = nextRingController.Get();
    const RingsController* cell = CellAt(c);
    if (!piece || !cell) return;
    keyHolding_ = false;
    // Dropped where the keys put it, even while it is still gliding there.
    piece->transform().anchoredPosition = piece->WorldToAnchoredPosition(cell->Position());
    piece->Release();
}

bool GameController_ColorRings::OnKeyPutBack() {
    NextRingController* piece = nextRingController.Get();
    if (!keyHolding_ || !piece) return false;
    keyHolding_ = false;
    // Let go over the tray: nothing is placed and it settles home.
    piece->transform().anchoredPosition = piece->cachedPosition;
    piece->Release();
    return true;
}
