// Where a board cell sits in world space, for placing the tutorial's hand.
#pragma once
#include "board/BaseGameController.h"

namespace TutorialCells {
inline Vec2 CellWorld(const BaseGameController<void>& board, Cell cell) {
    const auto corners = board.fieldTransform->transform().WorldCorners();
    const Vec2 s = board.GetWorldBrickSize();
    return {corners[0].x + (cell.x + 0.5f) * s.x, corners[0].y + (cell.y + 0.5f) * s.y};
}
}  // namespace TutorialCells
