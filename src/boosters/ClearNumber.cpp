/*
 * Collects all matches before destroying the first, so nothing that happens during the removal can
 * change which bricks are chosen.
 */
#include "boosters/ClearNumber.h"

void ClearNumber::Execute(BrickField& field, int64_t value, BoostersHelper::Callback onComplete) {
    std::vector<Cell> cells;
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (const NumberedBrick* brick = field(x, y).Get(); brick && brick->Number() == value)
                cells.push_back({x, y});
    BoostersHelper::DestroyBlocks(field, cells, std::move(onComplete));
}
