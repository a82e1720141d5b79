// Where an arrow key takes the focus among rectangles on screen (world space, y up): the nearest
// one that lies further that way, preferring what shares a row or column with the focus; past the
// last one it comes round to the far side. Tab walks them in reading order.
#pragma once
#include <vector>

#include "engine/Math.h"

namespace SpatialNavigation {
enum class Direction { Left, Right, Up, Down };

// The index of the candidate the arrow moves to from `from`, or -1 when there is none. A candidate
// equal to `from` is never chosen.
int Pick(const Rect& from, Direction d, const std::vector<Rect>& candidates, bool wrap = true);
// The candidates' indices in reading order: rows from the top, each from the left.
std::vector<int> ReadingOrder(const std::vector<Rect>& candidates);
}  // namespace SpatialNavigation
