// Blocks1010 on the shared key layer: the tray game picks figures by slot and carries them over
// the board; here Enter plays and Escape puts back.
#include "games/blocks1010/GameController_1010Blocks.h"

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
