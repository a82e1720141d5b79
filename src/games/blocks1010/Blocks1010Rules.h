// The rules of Blocks1010 that need no screen: where a turned catalogue shape's blocks fall,
// which rows and columns are full (or would be with a figure), what a clear scores and pays, and
// how a tray is dealt. Boards are occupancy grids indexed [x, y], (0, 0) lower left; whether a
// figure fits is the figure games' shared FigureFit.
#pragma once
#include <vector>

#include "board/FigureFit.h"
#include "board/Grid.h"
#include "engine/Math.h"

struct Blocks1010Rules {
    using Occupancy = FigureFit::Occupancy;

    // The offsets of catalogue shape `figureIndex` turned by `rotation` (empty off the catalogue).
    static std::vector<Cell> ShapeOffsets(int figureIndex, float rotation);

    struct Lines {
        std::vector<Cell> cells;  // full columns (y ascending) first, then rows (x ascending); each cell once
        int count = 0;
    };
    static Lines FullLines(const Occupancy& board);
    // The full lines the board would have with `figureCells` filled too.
    static Lines LinesCompletedWith(const Occupancy& board, const std::vector<Cell>& figureCells);

    // One point per cleared cell.
    static int Score(const Lines& lines) { return int(lines.cells.size()); }
    // A drop that clears two or more lines pays one diamond per line.
    static int DiamondReward(int lines) { return lines >= 2 ? lines : 0; }
    static float MatchingPitch(int cells);
    static float CollectPitch(int amount);

    // A catalogue index no other slot shows: redrawn while `current` holds it, 1000 draws at most.
    static int DrawFigureIndex(const std::vector<int>& current);
    // 0, 90, 180 or 270.
    static float DrawRotation();
    // 1 .. colorCount - 1; 1 when the theme has fewer than two colours.
    static int DrawColor(int colorCount);
};
