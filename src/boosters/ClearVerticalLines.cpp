/*
 * Lists whole columns one after another: coordX 3 with linesCount 2 gives all of column 3, then
 * all of column 4.
 */
#include "boosters/ClearVerticalLines.h"

void ClearVerticalLines::Execute(BrickField& field, int coordX, int linesCount,
                                 BoostersHelper::Callback onComplete) {
    std::vector<Cell> cells;
    for (int i = 0; i < linesCount; ++i)
        for (int y = 0; y < field.Height(); ++y) cells.push_back({coordX + i, y});
    BoostersHelper::DestroyBlocks(field, cells, std::move(onComplete));
}
