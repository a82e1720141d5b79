// Where a tray figure's blocks fall and whether it fits: the cell offsets of its blocks as it is
// turned now, and the fit on an occupancy board indexed [x, y], (0, 0) lower left.
#pragma once
#include <vector>

#include "board/Grid.h"
#include "engine/Math.h"

struct FigureFit {
    using Occupancy = Grid<bool>;

    // Cell offsets of blocks at local positions `positions` inside a figure turned by `rotation`
    // degrees: each rotated position less the smallest x and y, over the block size, halves to even.
    static std::vector<Cell> BlockOffsets(const std::vector<Vec2>& positions, float rotation, Vec2 blockSize);
    // Every `at + offset` is on the board and empty.
    static bool Fits(const Occupancy& board, Cell at, const std::vector<Cell>& offsets);
    // The first cell (x outer, y inner) where the figure fits.
    static bool FitsAnywhere(const Occupancy& board, const std::vector<Cell>& offsets);
    // True when no figure of the tray fits anywhere; empty slots (no offsets) are skipped, and
    // a tray with no figure at all is not over.
    static bool IsGameOver(const Occupancy& board, const std::vector<std::vector<Cell>>& tray);
};
