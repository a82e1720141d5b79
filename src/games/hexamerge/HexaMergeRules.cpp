/*
 * Works out moves, drops and merges on plain number grids, so the board can know a step's outcome
 * before it animates it. A move takes its route from FreePath and is then judged by PlanMerge at
 * the cell it reaches, while EmptyCells lists the places where new blocks may go. PlanMerge only
 * reads the grid; the caller carries the plan out, as ResolveChain does at once in a loop. The
 * grid passed in holds all the board state, and the random draws go through RulesRandom.
 */
#include "games/hexamerge/HexaMergeRules.h"

#include <algorithm>
#include <cmath>

#include "board/PathMerge.h"
#include "engine/Random.h"
#include "progress/GameState.h"

std::vector<Cell> HexaMergeRules::Neighbours(Cell c, int columns, int rows) {
    // In even column 2, cell (2,3) has the side cells (1,3), (3,3), (1,2) and (3,2); in odd column
    // 3, cell (3,3) has (2,3), (4,3), (2,4) and (4,4). The relation holds both ways: (3,2) lists
    // (2,3) in turn.
    const int side = (c.x % 2 != 0) ? 1 : -1;
    const Cell candidates[] = {{c.x, c.y + 1}, {c.x, c.y - 1},        {c.x - 1, c.y},
                               {c.x + 1, c.y}, {c.x - 1, c.y + side}, {c.x + 1, c.y + side}};
    std::vector<Cell> out;
    out.reserve(6);
    for (Cell n : candidates)
        if (n.x >= 0 && n.y >= 0 && n.x < columns && n.y < rows) out.push_back(n);
    return out;
}

WaveAlgorithm::Adjacent HexaMergeRules::Adjacency(int columns, int rows) {
    return [columns, rows](Cell c) { return Neighbours(c, columns, rows); };
}

int32_t HexaMergeRules::ColorIndex(int64_t number) {
    if (number < 1) return 0;
    return int32_t(std::nearbyint(std::log2(double(number)) - 1));
}

int64_t HexaMergeRules::MergeFactor(size_t groupSize) {
    return Mathf::ClosestPowerOfTwo(int64_t(groupSize));
}

int64_t HexaMergeRules::RandomNumber() {
    // The upper bound is exclusive: shifts of 1 to 4 give 2 to 16.
    return int64_t(1) << RulesRandom::Range(1, 5);
}

std::vector<Cell> HexaMergeRules::EmptyCells(const Numbers& numbers) {
    std::vector<Cell> cells;
    for (int x = 0; x < numbers.Width(); ++x)
        for (int y = 0; y < numbers.Height(); ++y)
            if (numbers(x, y) <= 0) cells.push_back({x, y});
    return cells;
}

std::vector<std::pair<Cell, int64_t>> HexaMergeRules::StartingBlocks(int columns, int rows) {
    std::vector<Cell> free = EmptyCells(Numbers(columns, rows));
    std::vector<std::pair<Cell, int64_t>> blocks;
    // A drawn cell leaves the list, so no two blocks share one. A board with fewer than five cells
    // gets only the lowest numbers.
    for (int e = 1; e <= kStartingBlocks && !free.empty(); ++e) {
        const size_t i = size_t(RulesRandom::Range(0, int(free.size())));
        blocks.push_back({free[i], int64_t(1) << e});
        free.erase(free.begin() + std::ptrdiff_t(i));
    }
    return blocks;
}

std::vector<Cell> HexaMergeRules::FreePath(const Numbers& numbers, Cell from, Cell to,
                                           const WaveAlgorithm::Adjacent& adjacent) {
    if (!numbers.InBounds(from) || !numbers.InBounds(to) || numbers.at(to) > 0) return {};
    std::vector<Cell> path =
        WaveAlgorithm::GetPath(numbers, from, to, adjacent, [](const int64_t& v) { return v <= 0; });
    // A route needs a start and an end, so a single cell, as when both are the same, counts as no
    // path.
    if (path.size() < 2) return {};
    return path;
}

HexaMergeRules::MergePlan HexaMergeRules::PlanMerge(const Numbers& numbers, Cell cell,
                                                    const WaveAlgorithm::Adjacent& adjacent,
                                                    int blocksToMerge) {
    MergePlan plan;
    plan.group = PathMerge::Group(numbers, cell, adjacent);
    // A lone block never merges, whatever the designer set: it would merge into itself forever.
    if (int(plan.group.size()) < std::max(blocksToMerge, 2)) return plan;
    plan.merges = true;
    const int64_t number = numbers.at(cell);
    const int64_t factor = std::max<int64_t>(MergeFactor(plan.group.size()), 1);
    // Dividing the limit instead of multiplying the number avoids overflow. Three 8s have factor 4
    // and give 32; three blocks of 2^49 exceed 2^50 / 4, so the result stays at 2^50.
    plan.result = number > kMaxNumber / factor ? kMaxNumber : number * factor;
    plan.paths = PathMerge::Paths(numbers, plan.group, adjacent);
    return plan;
}

int64_t HexaMergeRules::ResolveChain(Numbers& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent,
                                     int blocksToMerge) {
    int64_t gained = 0;
    // The loop ends because each merge empties at least one cell. Three 4s beside two 16s give 16,
    // then 64, and earn 80.
    for (;;) {
        const MergePlan plan = PlanMerge(numbers, cell, adjacent, blocksToMerge);
        if (!plan.merges) return gained;
        for (size_t i = 1; i < plan.group.size(); ++i) numbers.at(plan.group[i]) = 0;
        numbers.at(cell) = plan.result;
        gained = std::min(gained + plan.result, GameState::kMaxScore);
    }
}
