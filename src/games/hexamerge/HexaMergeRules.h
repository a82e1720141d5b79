// The rules of HexaMerge on a grid of numbers (0 = empty), apart from bricks and animation: the
// six-neighbour adjacency of the column-shifted hexagonal board, the spawn rules, free paths,
// merge groups with their converging paths and the merge factor.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

struct HexaMergeRules {
    using Numbers = Grid<int64_t>;

    // The numbers a new board starts with, one each: 2, 4, 8, 16 and 32.
    static constexpr int kStartingBlocks = 5;
    // The highest block (2^50): merges stop growing here, so a number never leaves int64.
    static constexpr int64_t kMaxNumber = int64_t(1) << 50;
    // A block's number: a power of two from 2 to kMaxNumber.
    static bool IsBlockNumber(int64_t n) { return n >= 2 && n <= kMaxNumber && (n & (n - 1)) == 0; }

    // Up, down, left, right, then the two side cells one row up (odd column, shifted up half a
    // cell) or one row down (even column); cells off the board are left out.
    static std::vector<Cell> Neighbours(Cell c, int columns, int rows);
    static WaveAlgorithm::Adjacent Adjacency(int columns, int rows);

    // log2(number) - 1, rounded to the nearest integer with halves to even; 0 below 1.
    static int32_t ColorIndex(int64_t number);
    // A group of `groupSize` blocks multiplies the merge block by the closest power of two; a size
    // midway between two powers takes the larger one (3 -> 4, 6 -> 8, 12 -> 16).
    static int64_t MergeFactor(size_t groupSize);
    // 2, 4, 8 or 16, equally likely.
    static int64_t RandomNumber();

    // The empty cells, column by column, rows upwards.
    static std::vector<Cell> EmptyCells(const Numbers& numbers);
    // A new board's blocks: 2^1 .. 2^5, each on a cell drawn uniformly among those still free.
    static std::vector<std::pair<Cell, int64_t>> StartingBlocks(int columns, int rows);

    // The shortest route from `from` to `to` over empty cells, both ends included; empty when
    // `to` cannot be reached (or is `from` itself, or holds a block).
    static std::vector<Cell> FreePath(const Numbers& numbers, Cell from, Cell to,
                                      const WaveAlgorithm::Adjacent& adjacent);

    // A merge at one cell. `paths[i]` leads the block at `group[i + 1]` to the merge cell through
    // cells of its number, one neighbour per step, without its own start cell.
    struct MergePlan {
        std::vector<Cell> group;  // merge cell first
        std::vector<std::vector<Cell>> paths;
        int64_t result = 0;  // the merge block's new number
        bool merges = false;
    };
    static MergePlan PlanMerge(const Numbers& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent,
                               int blocksToMerge);
    // Merges at `cell` until no group forms, as the board's merge chain does; returns the score
    // it earns (the sum of the new numbers).
    static int64_t ResolveChain(Numbers& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent,
                                int blocksToMerge);
};
