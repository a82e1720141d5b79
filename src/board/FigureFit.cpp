/*
 * Turns block positions into whole-cell offsets and tests those offsets against an occupancy grid.
 * BlockOffsets produces the list that Fits checks at one cell, FitsAnywhere at each cell of the
 * board, and IsGameOver for a whole tray. Nothing is kept between calls.
 */
#include "board/FigureFit.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {
int RoundHalfEven(float v) {
    // Halving the int limits leaves room for Fits to add a board coordinate without overflow.
    if (!std::isfinite(v)) return INT_MIN / 2;
    return int(std::clamp(std::nearbyint(double(v)), double(INT_MIN / 2), double(INT_MAX / 2)));
}
}  // namespace

std::vector<Cell> FigureFit::BlockOffsets(const std::vector<Vec2>& positions, float rotation,
                                          Vec2 blockSize) {
    std::vector<Cell> offsets;
    if (positions.empty() || blockSize.x == 0 || blockSize.y == 0) return offsets;
    const float radians = rotation * 0.017453292f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    std::vector<Vec2> turned;
    float minX = FLT_MAX, minY = FLT_MAX;
    for (Vec2 p : positions) {
        // With 100-unit blocks, (-100, 0) and (0, 0) turned by 90 degrees become about (0, -100)
        // and (0, 0), hence offsets (0, 0) and (0, 1); rounding absorbs the trigonometric error.
        const Vec2 r{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
        turned.push_back(r);
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
    }
    for (Vec2 r : turned)
        offsets.push_back(
            {RoundHalfEven((r.x - minX) / blockSize.x), RoundHalfEven((r.y - minY) / blockSize.y)});
    return offsets;
}

bool FigureFit::Fits(const Occupancy& board, Cell at, const std::vector<Cell>& offsets) {
    if (offsets.empty()) return false;
    for (Cell o : offsets) {
        const Cell c{at.x + o.x, at.y + o.y};
        // The bounds test must come first, because Grid indexes its storage without a recoverable
        // check.
        if (!board.InBounds(c) || board.at(c)) return false;
    }
    return true;
}

bool FigureFit::FitsAnywhere(const Occupancy& board, const std::vector<Cell>& offsets) {
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            if (Fits(board, {x, y}, offsets)) return true;
    return false;
}

bool FigureFit::IsGameOver(const Occupancy& board, const std::vector<std::vector<Cell>>& tray) {
    bool anyFigure = false;
    for (const auto& offsets : tray) {
        if (offsets.empty()) continue;
        anyFigure = true;
        if (FitsAnywhere(board, offsets)) return false;
    }
    return anyFigure;
}
