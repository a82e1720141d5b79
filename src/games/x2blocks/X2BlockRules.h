// The rules of X2Blocks that need no screen: what the launcher deals, where a block lands, which
// blocks merge and by how much, how gravity packs the columns, and when the game is over.
// Boards are grids of numbers, 0 for an empty cell; row 0 is the launch row, the top row is the
// last one, and blocks are packed towards it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

struct X2BlockRules {
    using Numbers = Grid<int64_t>;

    // The highest block (2^50, far past anything a 5 x 7 board can build): merges stop doubling
    // here, so a number never leaves int64.
    static constexpr int64_t kMaxNumber = int64_t(1) << 50;

    // Exclusive upper bound of the launcher's exponent for the board's highest number.
    static int SpawnExponentLimit(int64_t highest);
    // A power of two from 2 up to 2^(limit - 1), each equally likely.
    static int64_t RandomSpawnNumber(int64_t highest);
    // Highest number in the playing rows (1 to top); 0 when they are empty.
    static int64_t HighestNumber(const Numbers& numbers);
    // log2(n) - 1, halves to even: 2 -> 0, 4 -> 1, 8 -> 2; 0 for numbers below 1.
    static int ColorIndexByNumber(int64_t number);
    // A group of `areaSize` blocks multiplies its centre by the closest power of two (3 -> 4).
    static int64_t MergeFactor(int areaSize);
    // The centre's number after its group merged: number x MergeFactor, at most kMaxNumber.
    static int64_t MergedNumber(int64_t number, int areaSize);
    // A block's number: a power of two from 2 to kMaxNumber.
    static bool IsBlockNumber(int64_t n) { return n >= 2 && n <= kMaxNumber && (n & (n - 1)) == 0; }

    // A block may be launched up a column whose row 1 is empty or holds the same number.
    static bool CanLaunchInto(const Numbers& numbers, int column, int64_t readyNumber);
    // The row a block launched from (column, 0) stops in.
    static int LandingRow(const Numbers& numbers, int column);
    // The first empty cell of a column scanning from the top row down to row 1.
    static std::optional<int> GhostRow(const Numbers& numbers, int column);
    // Every playing cell is full and no row-1 block equals the ready block (none when absent).
    static bool IsNoSpaceLeft(const Numbers& numbers, std::optional<int64_t> readyNumber);

    // The cell and those of its direct neighbours that hold its number (just the cell when empty).
    static std::vector<Cell> EqualNeighbourhood(const Numbers& numbers, Cell cell,
                                                const WaveAlgorithm::Adjacent& adjacent);
    // The candidate centres after a landing: the block above absorbs the landed one when it is
    // the only equal neighbour; otherwise the landed block absorbs all of them.
    static std::vector<Cell> CentresAfterLanding(const Numbers& numbers, Cell landed,
                                                 const WaveAlgorithm::Adjacent& adjacent);

    struct MergeGroup {
        Cell centre;
        std::vector<Cell> area;  // the centre first, then its partners
    };
    // The groups one merge step starts over the candidates, in candidate order. `merging` holds
    // the cells of running merges; the cells of every new group are added to it.
    static std::vector<MergeGroup> PlanMergeStep(const Numbers& numbers, const std::vector<Cell>& candidates,
                                                 std::vector<Cell>& merging,
                                                 const WaveAlgorithm::Adjacent& adjacent);
    // The cells followed by each one's equal neighbourhood (duplicates kept).
    static std::vector<Cell> WithEqualNeighbourhoods(const Numbers& numbers, const std::vector<Cell>& cells,
                                                     const WaveAlgorithm::Adjacent& adjacent);

    struct GravityMove {
        Cell from, to;
    };
    // The slides that pack every column towards the top row, columns left to right, each column
    // from its second-highest row down.
    static std::vector<GravityMove> PlanGravity(const Numbers& numbers);

    // Diamonds for a newly unlocked block: `base` at 512, 5 more per further 512.
    static int UnlockReward(int64_t number, int base);
    // "Combo X<count>" with a line break and the praise from 4 merges up; empty below.
    static std::string ComboMessage(int count);
};
