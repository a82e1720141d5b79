// Blocks1010 on the shared key layer: the tray's figures are picked by slot and carried over the
// board by the cursor through the shared tray, which raises them a little so the shaded landing
// cells show under them.
#include "games/blocks1010/GameController_1010Blocks.h"

namespace {
constexpr float kKeyLift = 0.3f;
}  // namespace

bool GameController_1010Blocks::OnKeyPick(int slot, Cell cursor) {
    if (slot < 0 || slot >= int(figureControllers.size())) return false;
    FigureController* figure = figureControllers[size_t(slot)].Get();
    if (!figure || figure->blocks.empty()) return false;
    if (isBoosterSelected) {
        if (boosterType != BoosterType::RemoveFigure) return false;
        OnClickHighlightedTarget(figure);
        return true;
    }
    if (IsDropPending() || !figureTray.PickUp(slot)) return false;
    PlaySound(SoundId::Click);
    OnKeyCursorMoved(cursor);
    return true;
}

void GameController_1010Blocks::OnKeyCursorMoved(Cell c) {
    if (figureTray.KeyHeldSlot() < 0) return;
    figureTray.HoldOver(c, KeyCellRect(c), kKeyLift);
}

// Enter with nothing in hand picks the first figure; with one, drops it where it is shown. A drop
// that does not fit keeps the figure on the cursor, so the player moves it on.
void GameController_1010Blocks::OnKeyPlay(Cell c) {
    FigureController* figure = figureTray.KeyHeld();
    if (!figure) {
        for (int slot = 0; slot < KeyTraySize(); ++slot)
            if (OnKeyPick(slot, c)) return;
        return;
    }
    figureTray.SnapHeld();
    FigureController_OnPointerUpEvent(figure);
}

bool GameController_1010Blocks::OnKeyPutBack() {
    if (figureTray.KeyHeldSlot() < 0) return false;
    figureTray.PutBack();
    previewShown_ = false;
    previewCells_.clear();
    ClearCellHighlights();
    ClearBrickHighlights();
    return true;
}
