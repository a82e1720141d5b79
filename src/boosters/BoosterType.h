// What a booster does; the values are stored in designer data, so they never change.
#pragma once

enum class BoosterType {
    Undo = 0,
    ClearBlock = 1,
    ClearNumber = 2,
    Explosion = 3,
    RemoveFigure = 4,
    ClearHorizontalLine = 5,
    ClearVerticalLine = 6,
    Swap = 7,
};
