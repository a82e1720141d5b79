/*
 * Works out X2Blocks moves on a grid of numbers and returns plans, leaving the grid it is given
 * unchanged. After a landing, CentresAfterLanding picks the cells that may absorb others,
 * PlanMergeStep turns candidates into groups, MergedNumber gives a centre its new value and
 * PlanGravity lists the slides that close the gaps. Nothing here applies a plan, so the caller has
 * to update its grid before asking for the next one. The list of merging cells, also the caller's,
 * is what keeps overlapping merges apart.
 */
#include "games/x2blocks/X2BlockRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Random.h"

namespace {
bool Contains(const std::vector<Cell>& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

bool IsEmpty(const X2BlockRules::Numbers& n, Cell c) {
    return n.at(c) <= 0;
}
}  // namespace

// The first match wins, so the thresholds have to run from the largest down. A highest block of
// 100 gives 7, and the launcher then deals 2 to 64.
int X2BlockRules::SpawnExponentLimit(int64_t highest) {
    if (highest >= 128) return 8;
    if (highest >= 64) return 7;
    if (highest >= 32) return 6;
    return 5;
}

int64_t X2BlockRules::RandomSpawnNumber(int64_t highest) {
    const int e = RulesRandom::Range(1, SpawnExponentLimit(highest));
    return int64_t(std::lround(std::pow(2.f, float(e))));
}

int64_t X2BlockRules::HighestNumber(const Numbers& numbers) {
    int64_t highest = 0;
    for (int x = 0; x < numbers.Width(); ++x)
        for (int y = 1; y < numbers.Height(); ++y) highest = std::max(highest, numbers(x, y));
    return highest;
}

int X2BlockRules::ColorIndexByNumber(int64_t number) {
    if (number < 1) return 0;
    return int(std::nearbyint(std::log2(double(number)) - 1));
}

int64_t X2BlockRules::MergeFactor(int areaSize) {
    return Mathf::ClosestPowerOfTwo(areaSize);
}

int64_t X2BlockRules::MergedNumber(int64_t number, int areaSize) {
    // The factor is at least 1, which keeps the division below valid for any area size.
    const int64_t factor = std::max<int64_t>(MergeFactor(areaSize), 1);
    if (number <= 0) return number;
    // Compared by division, so the product is not formed when it would pass the cap. Three blocks
    // of 4 give 4 x 4 = 16; three of 2^49 exceed 2^50 / 4 and give 2^50.
    return number > kMaxNumber / factor ? kMaxNumber : number * factor;
}

bool X2BlockRules::CanLaunchInto(const Numbers& numbers, int column, int64_t readyNumber) {
    if (column < 0 || column >= numbers.Width() || numbers.Height() < 2) return false;
    const int64_t above = numbers(column, 1);
    return above <= 0 || above == readyNumber;
}

// Climbs from row 0 while the next cell is empty. When row 1 is taken the result is 0: a block
// launched at an equal number stays in the launch row and merges from there. The column is not
// checked here, so it must be on the board.
int X2BlockRules::LandingRow(const Numbers& numbers, int column) {
    int y = 0;
    while (y + 1 < numbers.Height() && numbers(column, y + 1) <= 0) ++y;
    return y;
}

// In a packed column with space left this agrees with LandingRow: with 8 rows and rows 7 and 6
// filled, both give 5. A full column gives none here, where LandingRow gives 0.
std::optional<int> X2BlockRules::GhostRow(const Numbers& numbers, int column) {
    if (column < 0 || column >= numbers.Width()) return std::nullopt;
    for (int y = numbers.Height() - 1; y >= 1; --y)
        if (numbers(column, y) <= 0) return y;
    return std::nullopt;
}

bool X2BlockRules::IsNoSpaceLeft(const Numbers& numbers, std::optional<int64_t> readyNumber) {
    for (int x = 0; x < numbers.Width(); ++x)
        for (int y = 1; y < numbers.Height(); ++y)
            if (numbers(x, y) <= 0) return false;
    // On a full board the last way out is a row 1 block equal to the ready one, the same case
    // CanLaunchInto accepts.
    if (!readyNumber || numbers.Height() < 2) return true;
    for (int x = 0; x < numbers.Width(); ++x)
        if (numbers(x, 1) == *readyNumber) return false;
    return true;
}

std::vector<Cell> X2BlockRules::EqualNeighbourhood(const Numbers& numbers, Cell cell,
                                                   const WaveAlgorithm::Adjacent& adjacent) {
    // Without this, empty cells would match each other as equal numbers and form a group.
    if (!numbers.InBounds(cell) || IsEmpty(numbers, cell)) return {cell};
    const int64_t n = numbers.at(cell);
    return WaveAlgorithm::GetAreaX2Block(numbers, cell, adjacent, [n](const int64_t& v) { return v == n; });
}

std::vector<Cell> X2BlockRules::CentresAfterLanding(const Numbers& numbers, Cell landed,
                                                    const WaveAlgorithm::Adjacent& adjacent) {
    std::vector<Cell> area = EqualNeighbourhood(numbers, landed, adjacent);
    if (area.size() == 2 && area[1].y == landed.y + 1) {
        // The upper row goes first so that PlanMergeStep tries that block as the centre before the
        // landed one. Once its group starts, the landed cell is in `merging` and is passed over.
        std::stable_sort(area.begin(), area.end(), [](Cell a, Cell b) { return a.y > b.y; });
        return area;
    }
    return {landed};
}

std::vector<X2BlockRules::MergeGroup> X2BlockRules::PlanMergeStep(const Numbers& numbers,
                                                                  const std::vector<Cell>& candidates,
                                                                  std::vector<Cell>& merging,
                                                                  const WaveAlgorithm::Adjacent& adjacent) {
    std::vector<MergeGroup> groups;
    for (Cell c : candidates) {
        if (!numbers.InBounds(c) || IsEmpty(numbers, c)) continue;
        std::vector<Cell> area = EqualNeighbourhood(numbers, c, adjacent);
        // Cells of running merges are dropped before the group is measured, so no block is
        // absorbed twice. The candidate itself may be among them, which is why the next line looks
        // for it too.
        std::erase_if(area, [&](Cell a) { return Contains(merging, a); });
        if (area.size() < 2 || Contains(merging, c)) continue;
        // A pair whose partner sits above waits: the block above absorbs this one in its own turn.
        if (area.size() == 2 && area[1] == Cell{c.x, c.y + 1}) continue;
        // Claimed before the next candidate is looked at: of two equal blocks side by side, the
        // first listed takes both and the second starts nothing. This must also precede the push
        // below, which moves `area` away.
        merging.insert(merging.end(), area.begin(), area.end());
        groups.push_back({c, std::move(area)});
    }
    return groups;
}

std::vector<Cell> X2BlockRules::WithEqualNeighbourhoods(const Numbers& numbers,
                                                        const std::vector<Cell>& cells,
                                                        const WaveAlgorithm::Adjacent& adjacent) {
    std::vector<Cell> result = cells;
    for (Cell c : cells) {
        std::vector<Cell> area = EqualNeighbourhood(numbers, c, adjacent);
        result.insert(result.end(), area.begin(), area.end());
    }
    return result;
}

std::vector<X2BlockRules::GravityMove> X2BlockRules::PlanGravity(const Numbers& numbers) {
    // The slides are played out on a copy, so each one sees the gaps left by those before it.
    Numbers copy = numbers;
    std::vector<GravityMove> moves;
    for (int x = 0; x < copy.Width(); ++x) {
        // Going from the top down lets a block above clear the way first. With 8 rows and blocks
        // in rows 5 and 4, the moves are 5 to 7, then 4 to 6. Apply them in list order, since a
        // block may slide into a cell that an earlier move emptied. Row 0 is included, so a block
        // left in the launch row slides as well.
        for (int y = copy.Height() - 2; y >= 0; --y) {
            if (copy(x, y) <= 0) continue;
            int k = 0;
            while (y + k + 1 < copy.Height() && copy(x, y + k + 1) <= 0) ++k;
            if (k == 0) continue;
            copy(x, y + k) = copy(x, y);
            copy(x, y) = 0;
            moves.push_back({{x, y}, {x, y + k}});
        }
    }
    return moves;
}

int X2BlockRules::UnlockReward(int64_t number, int base) {
    // Whole 64-bit arithmetic, so a huge block never turns the reward negative.
    const int64_t reward = int64_t(base) + 5 * ((number - 512) / 512);
    return int(std::clamp<int64_t>(reward, 0, INT_MAX));
}

std::string X2BlockRules::ComboMessage(int count) {
    if (count < 4) return "";
    const char* praise = count == 4   ? "\nCool!"
                         : count == 5 ? "\nGreat!"
                         : count == 6 ? "\nWonderful!"
                                      : "\nExcellent!";
    return "Combo X" + std::to_string(count) + praise;
}
