// The slide of a merging group on the boards whose partners walk to the merge cell cell by cell
// (Get11Blocks, HexaMerge): each round, the partners with the longest way left step one cell;
// when every way is walked, the partners are destroyed and the group is done.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "board/BaseGameController.h"
#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

namespace PathMerge {

// A converging brick and the cells it still has to travel.
struct BrickPath {
    Ref<NumberedBrick> brick;
    std::vector<Cell> path;
};

// The cells holding the number of `cell` that reach it through cells of that number, `cell`
// first; `cell` alone when it is off the board or empty.
std::vector<Cell> Group(const Grid<int64_t>& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent);
// The way of every partner of `group` to its first cell over cells of their number, without the
// partner's own cell, in the group's order.
std::vector<std::vector<Cell>> Paths(const Grid<int64_t>& numbers, const std::vector<Cell>& group,
                                     const WaveAlgorithm::Adjacent& adjacent);

// The paths that step this round: those with the most cells left; none once all are walked.
std::vector<size_t> NextConvergingRound(const std::vector<std::vector<Cell>>& remaining);

// Runs `done` once, after the returned function has been called `count` times.
std::function<void()> AfterAll(size_t count, std::function<void()> done);

// Slides the partners round by round to the anchored positions of their cells on `board`, then
// destroys them and calls `done`; nothing runs on once the board has begun another game.
void Animate(BaseGameController<>& board, std::vector<BrickPath> paths, std::function<void()> done);

}  // namespace PathMerge
