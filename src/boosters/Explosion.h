// Booster action: the blast ring around an exploded cell; each brick leaves quickly.
#pragma once
#include <vector>

#include "boosters/BoostersHelper.h"

struct Explosion {
    // Quick destroy on every listed cell, in order; onComplete once, after the last (at once
    // when none holds a brick).
    static void Execute(BrickField& field, const std::vector<Cell>& adjacentCoords,
                        BoostersHelper::Callback onComplete = nullptr);
};
