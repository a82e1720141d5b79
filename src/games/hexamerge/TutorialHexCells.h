// Where a HexaMerge cell sits in world space, for placing the tutorial's hand.
#pragma once
#include "engine/GameObject.h"
#include "games/hexamerge/GameControllerHexagonal.h"

namespace TutorialHexCells {
inline Vec2 CellWorld(const GameControllerHexagonal& board, Cell cell) {
    if (const Block* background = board.EmptyBlockAt(cell)) return background->transform().WorldPosition();
    return board.KeyCellRect(cell).Center();
}
}  // namespace TutorialHexCells
