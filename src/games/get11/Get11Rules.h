// The rules of Get11Blocks on a grid of numbers (0 = empty), kept apart from bricks and animation:
// the spawn rule, the merge group and its converging paths, gravity towards row 0, the refill
// from above and the test for a move left.
#pragma once
#include <cstdint>
#include <vector>

#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

struct Get11Rules {
    using Numbers = Grid<int64_t>;

    // Spawned numbers stop widening once the board's highest number reaches this.
    static constexpr int64_t kSpawnCap = 6;
    // The highest number: a merge at it keeps it. Far past what a 5 x 5 board reaches in play.
    static constexpr int64_t kMaxNumber = 999;
    // A merge raises the tapped number by one, up to kMaxNumber.
    static int64_t Raised(int64_t number) { return number < kMaxNumber ? number + 1 : kMaxNumber; }

    // A merge attempt at one cell. `paths[i]` leads the brick at `group[i + 1]` to the tapped
    // cell, one neighbour per step, without its own start cell.
    struct MergePlan {
        std::vector<Cell> group;  // tapped cell first; a single cell means nothing merges
        std::vector<std::vector<Cell>> paths;
        int64_t addedScore = 0;
        bool Merges() const { return group.size() > 1; }
    };

    // A brick of the gravity pass falling from one cell to another.
    struct Drop {
        Cell from;
        Cell to;
    };

    // A new brick of the refill: where it comes to rest and the row above the board it falls from.
    struct Arrival {
        Cell cell;
        int startRow = 0;
    };

    // Up, down, left, right: the boards' base neighbourhood.
    static WaveAlgorithm::Adjacent SquareNeighbours(int columns, int rows);

    // The highest number on the board, 0 when it is empty.
    static int64_t Highest(const Numbers& numbers);
    // New numbers are drawn uniformly from 1 up to (not including) this bound.
    static int64_t SpawnUpperBound(int64_t highest);
    static int64_t RandomNumber(int64_t highest);

    // The group at `cell` (flood fill over equal numbers) with each other brick's shortest path
    // through the group to the tapped cell. An empty or lone cell gives a one-cell group.
    static MergePlan PlanMerge(const Numbers& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent);
    // Empties the group's other cells and raises the tapped cell by one.
    static void ApplyMerge(Numbers& numbers, const MergePlan& plan);

    // Drops every brick to the lowest empty cell below it, columns left to right and rows from 0
    // up, and lists the drops in that order.
    static std::vector<Drop> ApplyGravity(Numbers& numbers);
    // The empty cells, rows from 0 up and columns left to right, each falling from as far above
    // the board as the lowest empty row lies above row 0.
    static std::vector<Arrival> PlanRefill(const Numbers& numbers);

    // Whether some brick has an equal orthogonal neighbour, i.e. a tap can still merge.
    static bool HasMove(const Numbers& numbers, const WaveAlgorithm::Adjacent& adjacent);
};
