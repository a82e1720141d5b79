// Booster action: empties whole columns of the board.
#pragma once
#include "boosters/BoostersHelper.h"

struct ClearVerticalLines {
    // Columns coordX .. coordX + linesCount - 1 (columns off the board are skipped), y inner;
    // onComplete once, after the last brick (at once when the columns are empty).
    static void Execute(BrickField& field, int coordX, int linesCount, BoostersHelper::Callback onComplete);
};
