// Blocks1010 by keys: a tray figure is taken with 1, 2, 3 or Tab, shown on the board where the
// cursor puts its lower-left block, and dropped there with Enter; Escape puts it back.
#include "board/Helper.h"
#include "games/blocks1010/GameController_1010Blocks.h"

bool GameController_1010Blocks::OnKeyPick(int slot, Cell cursor) {
    if (slot < 0 || slot >= int(figureControllers.size())) return false;
    FigureController* figure = figureControllers[size_t(slot)].Get();
    if (!figure || figure->blocks.empty()) return false;
    // While a booster aims at figures, taking one is choosing it as the target.
    if (isBoosterSelected) {
        if (boosterType != BoosterType::RemoveFigure) return false;
        OnClickHighlightedTarget(figure);
        return true;
    }
    if (figure->IsBlocked() || pendingDrops > 0) return false;
    keySlot_ = slot;
    PlaySound(SoundId::Click);
    ShowKeyPreview(cursor);
    return true;
}

bool GameController_1010Blocks::KeyCells(Cell c, std::vector<Cell>& cells) const {
    cells.clear();
    if (keySlot_ < 0 || keySlot_ >= int(figureControllers.size())) return false;
    const FigureController* figure = figureControllers[size_t(keySlot_)].Get();
    if (!figure || figure->blocks.empty()) return false;
    for (Cell offset : FigureOffsets(*figure)) cells.push_back(c + offset);
    if (cells.size() != figure->blocks.size()) return false;
    for (Cell cell : cells)
        if (!field.InBounds(cell) || field.at(cell)) return false;
    return true;
}

void GameController_1010Blocks::ShowKeyPreview(Cell c) {
    ClearCellHighlights();
    ClearBrickHighlights();
    std::vector<Cell> cells;
    if (!KeyCells(c, cells)) return;
    const FigureController& figure = *figureControllers[size_t(keySlot_)];
    const Color shade = Helper::ChangeHSVColor(figure.blocks[0]->originalColor, 0, 0, -0.45f);
    for (Cell cell : cells)
        if (NumberedBrick* background = emptyBlocks.at(cell).Get()) background->Highlight(true, shade, true);
    HighlightMatchingBlocks(cells, figure.blocks);
}

void GameController_1010Blocks::OnKeyCursorMoved(Cell c) {
    if (keySlot_ >= 0) ShowKeyPreview(c);
}

bool GameController_1010Blocks::OnKeyPutBack() {
    if (keySlot_ < 0) return false;
    keySlot_ = -1;
    ClearCellHighlights();
    ClearBrickHighlights();
    PlaySound(SoundId::MoveBack);
    return true;
}

void GameController_1010Blocks::OnKeyPlay(Cell c) {
    if (keySlot_ < 0) return;
    std::vector<Cell> cells;
    if (!KeyCells(c, cells)) {
        PlaySound(SoundId::MoveBack);
        return;
    }
    ClearCellHighlights();
    DropFigure(*figureControllers[size_t(keySlot_)], cells);
}
