/*
 * Works out numbers, lines and slide paths on plain grids, without touching any object on screen.
 * The functions are stateless apart from FigureNumbers, which keeps running sums while one figure
 * is walked and so depends on the order of its calls. MostLines rates each candidate cell through
 * BrickLines and hands back the winner's cells; Sliders and SlidePath then work from such a list
 * and an anchor.
 */
#include "games/make10/Make10Rules.h"

#include <algorithm>

#include "engine/Random.h"

// A negative column count is clamped to 0, since converted to size_t it would ask for an enormous
// vector.
Make10Rules::FigureNumbers::FigureNumbers(int rows_, int columns_, Limits limits_)
    : rows(rows_), columns(columns_), limits(limits_), columnSums(size_t(std::max(columns_, 0)), 0) {}

// Holds back 1 for each cell still to come in the line and 1 more to stay under maxNumber. With
// the default limits, a bar of one row and three columns gets min(9, 7, 6) = 6 first; after a 6
// the next bound is 10 - 6 - 2 = 2, and after a 2 the last is 10 - 8 - 1 = 1, so the row ends at 9
// at most.
int Make10Rules::FigureNumbers::Bound(int i, int j) const {
    const int below = (j >= 0 && j < columns) ? columnSums[size_t(j)] : 0;
    const int left = i == row ? rowSum : 0;
    const int bound = std::min(
        {limits.maxNumber - below - (rows - i), limits.maxNumber - left - (columns - j), limits.maxValue});
    // The floor wins over the line limit, which also keeps the range in Draw from being empty.
    return std::max(bound, limits.minValue);
}

int Make10Rules::FigureNumbers::Draw(int i, int j) {
    // The upper end is exclusive, hence the + 1. Recording the number at once is what lets the
    // next Bound take it into account.
    const int number = RulesRandom::Range(limits.minValue, Bound(i, j) + 1);
    Record(i, j, number);
    return number;
}

void Make10Rules::FigureNumbers::Record(int i, int j, int number) {
    // Only a change of row resets rowSum, so a row must be finished before the next begins: coming
    // back to it later would count its left part as 0. The column sums last for the whole figure.
    if (i != row) {
        row = i;
        rowSum = 0;
    }
    rowSum += number;
    if (j >= 0 && j < columns) columnSums[size_t(j)] += number;
}

int64_t Make10Rules::RowSum(const Numbers& board, int y) {
    int64_t sum = 0;
    for (int x = 0; x < board.Width(); ++x) sum += board(x, y);
    return sum;
}

int64_t Make10Rules::ColumnSum(const Numbers& board, int x) {
    int64_t sum = 0;
    for (int y = 0; y < board.Height(); ++y) sum += board(x, y);
    return sum;
}

// When both lines match, the crossing brick is listed twice: a row 4, 6 and a column 4, 6 sharing
// the 4 give count 2 and four entries for three bricks. A cell off the board gives no lines.
Make10Rules::Lines Make10Rules::BrickLines(const Numbers& board, Cell cell, int64_t target) {
    Lines lines;
    if (!board.InBounds(cell)) return lines;
    std::vector<Cell> scratch;
    int64_t sum = 0;
    for (int x = 0; x < board.Width(); ++x)
        if (const int64_t n = board(x, cell.y); n != 0) {
            sum += n;
            scratch.push_back({x, cell.y});
        }
    if (sum == target) {
        lines.cells.insert(lines.cells.end(), scratch.begin(), scratch.end());
        ++lines.count;
    }
    scratch.clear();
    sum = 0;
    for (int y = 0; y < board.Height(); ++y)
        if (const int64_t n = board(cell.x, y); n != 0) {
            sum += n;
            scratch.push_back({cell.x, y});
        }
    if (sum == target) {
        lines.cells.insert(lines.cells.end(), scratch.begin(), scratch.end());
        ++lines.count;
    }
    return lines;
}

Make10Rules::Pick Make10Rules::MostLines(const Numbers& board, const std::vector<Cell>& cells,
                                         int64_t target) {
    Pick best;
    for (Cell c : cells) {
        Lines lines = BrickLines(board, c, target);
        // The starting pick has count 0, so a cell without a line never replaces it, and on a tie
        // the earlier cell stays.
        if (lines.count > best.lines.count) best = {c, std::move(lines)};
    }
    return best;
}

std::vector<Cell> Make10Rules::Occupied(const Numbers& board) {
    std::vector<Cell> cells;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            if (board(x, y) != 0) cells.push_back({x, y});
    return cells;
}

std::vector<Cell> Make10Rules::Sliders(const Numbers& board, Cell anchor, const std::vector<Cell>& listed) {
    std::vector<Cell> sliders;
    for (Cell c : listed) {
        if (c == anchor || !board.InBounds(c) || board.at(c) == 0) continue;
        // A list may name a cell twice, as BrickLines does at a crossing; without this check one
        // brick would slide twice.
        if (std::find(sliders.begin(), sliders.end(), c) != sliders.end()) continue;
        sliders.push_back(c);
    }
    return sliders;
}

std::vector<Cell> Make10Rules::SlidePath(const Numbers& board, Cell from, Cell anchor,
                                         const WaveAlgorithm::Adjacent& adjacent) {
    if (!board.InBounds(from) || !board.InBounds(anchor)) return {};
    std::vector<Cell> path =
        WaveAlgorithm::GetPath(board, from, anchor, adjacent, [](const int64_t& n) { return n == 0; });
    // Drops the starting cell. The check matters because erasing from an empty vector is
    // undefined.
    if (!path.empty()) path.erase(path.begin());
    return path;
}

// The number is the count itself, while the praise stops growing at five: 3 gives "Combo X3" and
// "Great!", 5 and 9 both give "Excellent!".
std::string Make10Rules::ComboMessage(int count) {
    if (count < 2) return "";
    const char* praise = count == 2   ? "\nCool!"
                         : count == 3 ? "\nGreat!"
                         : count == 4 ? "\nWonderful!"
                                      : "\nExcellent!";
    return "Combo X" + std::to_string(count) + praise;
}
