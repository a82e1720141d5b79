// Booster action: takes the brick of one cell off the board.
#pragma once
#include "boosters/BoostersHelper.h"

struct ClearBlock {
    // onComplete once the brick's destroy animation has ended (at once for an empty cell).
    static void Execute(BrickField& field, Cell coords, BoostersHelper::Callback onComplete);
};
