// Booster action: two bricks trade places on the board and travel to each other's cell.
#pragma once
#include "boosters/BoostersHelper.h"

struct SwapBlocks {
    // When both cells hold bricks (and are different), the grid entries are exchanged at once and
    // each brick travels to the other's position; onComplete after the travel. Otherwise nothing
    // moves and onComplete runs at once.
    static void Execute(BrickField& field, Cell firstCoordinate, Cell secondCoordinate,
                        Vec2 firstTargetPosition, Vec2 secondTargePosition,
                        BoostersHelper::Callback onComplete);
};
