/*
 * Holds the board logic of ColorRings as functions on plain grids, with no state kept between
 * calls. FindLines builds the candidate lines and keeps those with a completing colour;
 * CountAndClear then empties them and returns the ring count that scoring needs. ColorsInPlay sets
 * how many colours are dealt, and NextPiece draws a piece shaped to fit the free places of some
 * cell.
 */
#include "games/colorrings/ColorRingsRules.h"

#include <algorithm>

#include "board/Probabilities.h"
#include "engine/Random.h"

using R = ColorRingsRules;

// Places are compared one to one, never swapped: piece {3, -1} does not fit cell {2, -1}, although
// the cell's other place is free.
bool R::CanMerge(const Places& cell, const Places& piece) {
    for (int i = 0; i < kPlaces; ++i)
        if (piece[i] != kEmpty && cell[i] != kEmpty) return false;
    return true;
}

void R::Merge(Places& cell, const Places& piece) {
    for (int i = 0; i < kPlaces; ++i)
        if (piece[i] != kEmpty) cell[i] = piece[i];
}

int R::FreePlaces(const Places& cell) {
    return int(std::count(cell.begin(), cell.end(), kEmpty));
}

std::vector<int> R::Colors(const Places& cell) {
    std::vector<int> colors;
    for (int c : cell)
        if (c != kEmpty) colors.push_back(c);
    return colors;
}

int R::ClearColor(Places& cell, int color) {
    int freed = 0;
    // The second test matters when `color` is kEmpty itself: free places would otherwise be
    // counted as freed rings.
    for (int& c : cell)
        if (c == color && c != kEmpty) {
            c = kEmpty;
            ++freed;
        }
    return freed;
}

int R::MaxRingsCanSpawnInNext(const Board& board) {
    int most = 0;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) most = std::max(most, FreePlaces(board(x, y)));
    return std::min(most, kPlaces);
}

bool R::IsFull(const Board& board) {
    return MaxRingsCanSpawnInNext(board) == 0;
}

bool R::IsEmpty(const Board& board) {
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            if (FreePlaces(board(x, y)) != kPlaces) return false;
    return true;
}

std::vector<std::vector<Cell>> R::AllLines(int columns, int rows) {
    std::vector<std::vector<Cell>> lines;
    for (int x = 0; x < columns; ++x) {
        std::vector<Cell> line;
        for (int y = 0; y < rows; ++y) line.push_back({x, y});
        lines.push_back(std::move(line));
    }
    for (int y = 0; y < rows; ++y) {
        std::vector<Cell> line;
        for (int x = 0; x < columns; ++x) line.push_back({x, y});
        lines.push_back(std::move(line));
    }
    // The diagonals are those of a square board; a cell off a non-square board is left out.
    std::vector<Cell> main, anti;
    // With 3 columns and 2 rows the main diagonal is (0,0), (1,1) and the anti-diagonal (0,1),
    // (1,0); column 2 adds to neither.
    for (int i = 0; i < columns; ++i) {
        if (i < rows) main.push_back({i, i});
        if (rows - 1 - i >= 0) anti.push_back({i, rows - 1 - i});
    }
    lines.push_back(std::move(main));
    lines.push_back(std::move(anti));
    return lines;
}

std::vector<int> R::CompletingColors(const Board& board, const std::vector<Cell>& line) {
    std::vector<int> completing;
    if (line.empty()) return completing;
    // Only the first cell's colours need testing, since a colour missing there cannot fill the
    // line. The empty-line return above is what makes line[0] valid.
    for (int color : Colors(board.at(line[0]))) {
        const bool everywhere = std::all_of(line.begin(), line.end(), [&](Cell c) {
            const Places& p = board.at(c);
            return std::find(p.begin(), p.end(), color) != p.end();
        });
        if (everywhere) completing.push_back(color);
    }
    return completing;
}

std::vector<R::Line> R::FindLines(const Board& board) {
    std::vector<Line> found;
    for (auto& cells : AllLines(board.Width(), board.Height())) {
        std::vector<int> colors = CompletingColors(board, cells);
        if (!colors.empty()) found.push_back({std::move(cells), std::move(colors)});
    }
    return found;
}

// The lines must have been found on this board before any clearing. A row and a column of three
// cells crossing in one cell, each cell holding one ring of colour 2, give 3 + 2 = 5, as the
// shared ring is already gone. A colour listed twice adds nothing the second time.
int R::CountAndClear(Board& board, const std::vector<Line>& lines) {
    int rings = 0;
    for (const Line& line : lines)
        for (int color : line.colors)
            for (Cell c : line.cells) rings += ClearColor(board.at(c), color);
    return rings;
}

// Each unit adds 0.05: an amount of 4 gives 1.2, and 10 or more stays at 1.5.
float R::CollectPitch(int amount) {
    return std::clamp(1 + amount * 0.5f * 0.1f, 1.f, 1.5f);
}

// With start 3 and thresholds {100, 300}, a score of 150 reaches index 0 and gives 4 colours;
// below 100, reached stays -1 and gives 3. Raising a negative `max` to 0 keeps the clamp's bounds
// in order.
int R::ColorsInPlay(int64_t score, int start, int max, const std::vector<int>& thresholds) {
    int reached = -1;
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] <= score) reached = int(i);
    return std::clamp(start + reached + 1, 0, std::max(max, 0));
}

// Picks a ring count, then a model cell with at least that many free places, and puts rings only
// in places free there. The piece therefore fits at least that cell, unless the board is full.
R::Places R::NextPiece(const Board& board, const std::vector<int>& colors,
                       const std::vector<float>& weights) {
    const int most = MaxRingsCanSpawnInNext(board);
    // RulesRandom::Range(1, 1) is 1, so a full board still asks for one ring.
    int total = RulesRandom::Range(1, most + 1);
    auto collect = [&board](int wanted) {
        std::vector<Places> found;
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y)
                if (FreePlaces(board(x, y)) >= wanted) found.push_back(board(x, y));
        return found;
    };
    std::vector<Places> candidates = collect(total);
    if (total > 1 && candidates.empty()) candidates = collect(--total);

    // This model serves a full board, where no cell qualifies: only place 1 is free, so the piece
    // gets one ring there.
    Places model{1, kEmpty};
    if (!candidates.empty() && most > 0)
        model = candidates[size_t(RulesRandom::Range(0, int(candidates.size())))];
    std::vector<int> freePlaces;
    for (int i = 0; i < kPlaces; ++i)
        if (model[i] == kEmpty) freePlaces.push_back(i);

    std::vector<int> pool = colors;
    std::vector<float> poolWeights = weights;
    // Colours without a weight get 1 and surplus weights are cut, so both lists share the same
    // indexes.
    poolWeights.resize(pool.size(), 1.f);
    Places piece = kFree;
    // Running out of colours ends the loop early: one colour gives at most one ring, and none
    // gives an empty piece.
    for (int n = 0; n < total && !freePlaces.empty() && !pool.empty(); ++n) {
        const size_t p = size_t(RulesRandom::Range(0, int(freePlaces.size())));
        const int color = Probabilities::GetRandomValue(pool, poolWeights);
        const size_t k = size_t(std::find(pool.begin(), pool.end(), color) - pool.begin());
        piece[size_t(freePlaces[p])] = color;
        // Colour and weight leave together, so the next draw stays aligned and cannot repeat this
        // colour. From pool {0, 1, 2}, drawing 2 for place 1 leaves {0, 1} for place 0.
        pool.erase(pool.begin() + std::ptrdiff_t(k));
        poolWeights.erase(poolWeights.begin() + std::ptrdiff_t(k));
        freePlaces.erase(freePlaces.begin() + std::ptrdiff_t(p));
    }
    return piece;
}
