// Blocks1010 by keys: a tray figure is picked up with 1, 2, 3 or Tab, carried over the board by
// the cursor (its first cell on the cursor's), dropped with Enter and put back with Escape.
#include "games/blocks1010/GameController_1010Blocks.h"

namespace {
// Raised a little, so the shaded landing cells show under it.
constexpr float kKeyLift = 0.3f;
}  // namespace

bool GameController_1010Blocks::OnKeyPick(int slot, Cell cursor) {
    if (slot < 0 || slot >= int(figureControllers.size())) return false;
    FigureController* figure = figureControllers[size_t(slot)].Get();
    if (!figure || figure->blocks.empty()) return false;
    // While a booster aims at figures, picking one is choosing it as the target.
    if (isBoosterSelected) {
        if (boosterType != BoosterType::RemoveFigure) return false;
        OnClickHighlightedTarget(figure);
        return true;
    }
    if (pendingDrops > 0 || !figureTray.PickUp(slot)) return false;
    PlaySound(SoundId::Click);
    OnKeyCursorMoved(cursor);
    return true;
}

void GameController_1010Blocks::OnKeyCursorMoved(Cell c) {
    if (figureTray.KeyHeldSlot() >= 0) figureTray.HoldOver(KeyCellRect(c), kKeyLift);
}

void GameController_1010Blocks::OnKeyPlay(Cell) {
    FigureController* figure = figureTray.KeyHeld();
    if (!figure) return;
    figureTray.SnapHeld();
    // A refused drop keeps the figure on the cursor: the player moves it on.
    FigureController_OnPointerUpEvent(figure);
}

bool GameController_1010Blocks::OnKeyPutBack() {
    if (figureTray.KeyHeldSlot() < 0) return false;
    figureTray.PutBack();
    ClearCellHighlights();
    ClearBrickHighlights();
    return true;
}
