// Booster action: empties whole rows of the board.
#pragma once
#include "boosters/BoostersHelper.h"

struct ClearHorizontalLines {
    // Rows coordinateY .. coordinateY + linesCount - 1 (rows off the board are skipped), x outer;
    // onComplete once, after the last brick (at once when the rows are empty).
    static void Execute(BrickField& field, int coordinateY, int linesCount,
                        BoostersHelper::Callback onComplete);
};
