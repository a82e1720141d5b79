// What a board offers the shared key layer: the cells its cursor walks over and where each is
// drawn, what Enter / Space does on a cell, the tray pieces 1, 2, 3 and Tab pick up, and what
// Escape may still undo on the board (a held piece, an armed booster). The board shell answers
// with defaults from the board's geometry; a game overrides what its moves need.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Platform.h"

class BoardKeys {
  public:
    virtual ~BoardKeys() = default;

    // Columns and rows the cursor moves over.
    virtual Cell KeyGridSize() const = 0;
    // Whether the cursor may rest on a cell (a board with holes skips them).
    virtual bool IsKeyCell(Cell c) const { return true; }
    // The cell's rectangle in world space; the cursor's outline is drawn around it.
    virtual Rect KeyCellRect(Cell c) const = 0;
    // Enter / Space on the cell under the cursor.
    virtual void OnKeyAct(Cell c) = 0;

    // Tray pieces the digit keys pick (slot 0 is key 1); Tab takes the next one.
    virtual int KeyTraySize() const { return 0; }
    // Picks a piece up: it follows the cursor until Enter drops it or Escape puts it back.
    virtual bool OnKeyPick(int slot, Cell cursor) { return false; }
    // The held piece, -1 when none.
    virtual int KeyHeldSlot() const { return -1; }
    // The held piece's cells from the cursor's cell (offsets of 0 and up); empty when it covers
    // the cursor's cell alone. The cursor keeps all of them on the board.
    virtual std::vector<Cell> KeyHeldFootprint() const { return {}; }
    // Whether the held piece may drop with the cursor on `c`; the cursor shows when it may not.
    virtual bool KeyHeldFits(Cell c) const { return true; }
    virtual void OnKeyCursorMoved(Cell c) {}
    // Escape: puts a held piece back; false when none is held.
    virtual bool OnKeyPutBack() { return false; }
    // Escape: cancels an armed booster; false when none is armed.
    virtual bool OnKeyCancelBooster() { return false; }
    // Escape with nothing else to undo opens the pause panel while this holds.
    virtual bool IsInPlay() const { return true; }
    // A key the board reads through an input controller of its own (X2Blocks' launcher aims with
    // left and right and launches with down): the cursor leaves it alone.
    virtual bool KeyOwnsCommand(KeyCode key) const { return false; }
    // The keys' focus came to the board or left it for a button (previews may show or hide).
    virtual void OnKeyFocus(bool onBoard) {}
};
