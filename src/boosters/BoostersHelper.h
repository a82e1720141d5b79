// The two ways a booster takes a brick off the board, and the join that lets an action with many
// bricks report its end exactly once, after the last of them.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "board/Grid.h"
#include "board/NumberedBrick.h"
#include "engine/Math.h"

using BrickField = Grid<Ref<NumberedBrick>>;

struct BoostersHelper {
    using Callback = std::function<void()>;

    // The cell empties at once and its brick plays its destroy animation, which ends with
    // onComplete. An empty or off-board cell completes at once.
    static void DestroyBlock(BrickField& field, Cell coords, Callback onComplete);
    // The brick plays its quick destroy; when that ends the cell empties (unless another brick
    // took it meanwhile) and onComplete runs. An empty or off-board cell completes at once.
    // The field must outlive its bricks, as a board's grid does.
    static void QuickDestroyBlock(BrickField& field, Cell coords, Callback onComplete);

    // DestroyBlock on every listed cell that holds a brick, in order; onComplete once, after the
    // last destroy animation (at once when none of the cells holds a brick).
    static void DestroyBlocks(BrickField& field, const std::vector<Cell>& cells, Callback onComplete);
    // QuickDestroyBlock in the same way.
    static void QuickDestroyBlocks(BrickField& field, const std::vector<Cell>& cells, Callback onComplete);

    // A callback to hand to `count` animations: onComplete runs once, when the last one has
    // called it. With count 0 onComplete runs at once and null is returned.
    static Callback Join(size_t count, Callback onComplete);
};
