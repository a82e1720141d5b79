// Booster action: takes every brick that shows one number off the board.
#pragma once
#include <cstdint>

#include "boosters/BoostersHelper.h"

struct ClearNumber {
    // Bricks are taken x outer, y inner; onComplete once, after the last (at once when none).
    static void Execute(BrickField& field, int64_t value, BoostersHelper::Callback onComplete);
};
