/*
 * Lists the cells column by column: coordinateY 2 with linesCount 2 gives (0,2), (0,3), then
 * (1,2), (1,3) and so on.
 */
#include "boosters/ClearHorizontalLines.h"

void ClearHorizontalLines::Execute(BrickField& field, int coordinateY, int linesCount,
                                   BoostersHelper::Callback onComplete) {
    std::vector<Cell> cells;
    for (int x = 0; x < field.Width(); ++x)
        for (int i = 0; i < linesCount; ++i) cells.push_back({x, coordinateY + i});
    BoostersHelper::DestroyBlocks(field, cells, std::move(onComplete));
}
