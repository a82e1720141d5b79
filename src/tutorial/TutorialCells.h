// Where a board cell sits in world space, and where a finger must let a held piece go for it to
// land on a cell: the tutorial's hand points there, and the lesson takes that drop only.
#pragma once
#include <algorithm>
#include <cfloat>
#include <vector>

#include "board/BaseGameController.h"
#include "board/FigureController.h"
#include "board/FigureTray.h"
#include "engine/GameObject.h"

namespace TutorialCells {
inline Vec2 CellWorld(const BaseGameController<void>& board, Cell cell) {
    const auto corners = board.fieldTransform->transform().WorldCorners();
    const Vec2 s = board.GetWorldBrickSize();
    return {corners[0].x + (cell.x + 0.5f) * s.x, corners[0].y + (cell.y + 0.5f) * s.y};
}

// A piece held `lift` above the finger in its parent's units: the finger's point under `target`.
inline Vec2 FingerBelow(Vec2 target, const GameObject* parent, float lift) {
    const Vec2 up = parent ? parent->transform().LocalToWorld().ApplyVector({0, lift}) : Vec2{0, lift};
    return target - up;
}

// The cells a tray figure covers when the lower left corner of its blocks lands on `corner`.
inline std::vector<Cell> FigureCells(const FigureController& figure, Cell corner) {
    std::vector<Cell> cells;
    for (Cell o : FigureTray::Offsets(figure)) cells.push_back(corner + o);
    return cells;
}

// Where the finger lets a tray figure go for the lower left corner of its blocks to land on
// `corner`: a held figure is full size, its lowest block at the finger's height plus its lift,
// its pivot at the finger's x.
inline Vec2 FingerForFigure(const BaseGameController<void>& board, const FigureController& figure,
                            Cell corner) {
    const Vec2 target = CellWorld(board, corner);
    const RectTransform& t = figure.transform();
    const float scale = t.localScale.x;
    Vec2 least{FLT_MAX, FLT_MAX};
    for (const auto& block : figure.blocks)
        if (block) {
            const Vec2 p = block->transform().WorldPosition();
            least = {std::min(least.x, p.x), std::min(least.y, p.y)};
        }
    if (least.x == FLT_MAX || scale <= 0) return target;
    const Vec2 fromPivot{(least.x - t.WorldPosition().x) / scale, 0};
    return FingerBelow(target - fromPivot, figure.gameObject()->parent(), figure.verticalOffset);
}
}  // namespace TutorialCells
