#include "games/get11/Get11Rules.h"

#include <algorithm>

#include "board/PathMerge.h"
#include "engine/Random.h"

using Numbers = Get11Rules::Numbers;

WaveAlgorithm::Adjacent Get11Rules::SquareNeighbours(int columns, int rows) {
    return [columns, rows](Cell c) {
        std::vector<Cell> out;
        // Cells off the board are left out here, which HasMove relies on: it reads each neighbour
        // without a bounds check.
        if (c.y + 1 < rows) out.push_back({c.x, c.y + 1});
        if (c.y - 1 >= 0) out.push_back({c.x, c.y - 1});
        if (c.x - 1 >= 0) out.push_back({c.x - 1, c.y});
        if (c.x + 1 < columns) out.push_back({c.x + 1, c.y});
        return out;
    };
}

int64_t Get11Rules::Highest(const Numbers& numbers) {
    int64_t highest = 0;
    for (int x = 0; x < numbers.Width(); ++x)
        for (int y = 0; y < numbers.Height(); ++y) highest = std::max(highest, numbers(x, y));
    return highest;
}

int64_t Get11Rules::SpawnUpperBound(int64_t highest) {
    const int64_t m = std::min(highest, kSpawnCap);
    // A highest number of 3 gives the bound 4 and draws 1 to 3; 5 draws 1 to 4; 6 or more draws 1
    // to 5.
    return m > 4 ? m : 4;
}

int64_t Get11Rules::RandomNumber(int64_t highest) {
    return RulesRandom::Range(1, int(SpawnUpperBound(highest)));
}

Get11Rules::MergePlan Get11Rules::PlanMerge(const Numbers& numbers, Cell cell,
                                            const WaveAlgorithm::Adjacent& adjacent) {
    MergePlan plan;
    plan.group = PathMerge::Group(numbers, cell, adjacent);
    if (!plan.Merges()) return plan;
    plan.addedScore = numbers.at(cell) * int64_t(plan.group.size());
    plan.paths = PathMerge::Paths(numbers, plan.group, adjacent);
    return plan;
}

void Get11Rules::ApplyMerge(Numbers& numbers, const MergePlan& plan) {
    if (!plan.Merges()) return;
    for (size_t i = 1; i < plan.group.size(); ++i) numbers.at(plan.group[i]) = 0;
    numbers.at(plan.group[0]) = Raised(numbers.at(plan.group[0]));
}

std::vector<Get11Rules::Drop> Get11Rules::ApplyGravity(Numbers& numbers) {
    std::vector<Drop> drops;
    for (int x = 0; x < numbers.Width(); ++x) {
        int lowestFree = 0;
        for (int y = 0; y < numbers.Height(); ++y) {
            if (numbers(x, y) <= 0) continue;
            // A brick with no gap beneath it stays put and gives no drop, but still takes up its
            // row.
            if (y > lowestFree) {
                numbers(x, lowestFree) = numbers(x, y);
                numbers(x, y) = 0;
                drops.push_back({{x, y}, {x, lowestFree}});
            }
            ++lowestFree;
        }
    }
    return drops;
}

std::vector<Get11Rules::Arrival> Get11Rules::PlanRefill(const Numbers& numbers) {
    std::vector<Arrival> arrivals;
    int firstEmptyRow = -1;
    for (int y = 0; y < numbers.Height(); ++y)
        for (int x = 0; x < numbers.Width(); ++x) {
            if (numbers(x, y) > 0) continue;
            if (firstEmptyRow < 0) firstEmptyRow = y;
            // On 5 rows with row 3 the lowest empty one, row 3 starts at 5 and row 4 at 6. All new
            // bricks fall the same distance, here 2 rows, whatever their column.
            arrivals.push_back({{x, y}, y + numbers.Height() - firstEmptyRow});
        }
    return arrivals;
}

bool Get11Rules::HasMove(const Numbers& numbers, const WaveAlgorithm::Adjacent& adjacent) {
    for (int x = 0; x < numbers.Width(); ++x)
        for (int y = 0; y < numbers.Height(); ++y) {
            const int64_t n = numbers(x, y);
            // Two empty neighbours are equal as numbers but are no move.
            if (n <= 0) continue;
            for (Cell a : adjacent({x, y}))
                if (numbers.at(a) == n) return true;
        }
    return false;
}
