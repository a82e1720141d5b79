// The rules of Make10 that need no screen: the numbers of a new figure (no bar reaches the target
// on its own), the line sums, the rows and columns through a cell that make the target exactly,
// which brick anchors a merge, the slide paths to it, and the combo texts. Boards are numbers
// indexed [x, y], (0, 0) lower left, 0 for an empty cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

struct Make10Rules {
    using Numbers = Grid<int64_t>;

    struct Limits {
        int minValue = 1;
        int maxValue = 6;
        int maxNumber = 10;
    };

    // Draws the numbers of one new figure while its shape is walked (rows from the bottom outer,
    // columns inner): each number is bounded so that no row or column of the figure can reach
    // maxNumber by itself, given the blocks already drawn below and to the left.
    class FigureNumbers {
      public:
        FigureNumbers(int rows, int columns, Limits limits);
        // The largest number allowed at displayed row i, column j (never below minValue).
        int Bound(int i, int j) const;
        // A number uniform in minValue .. Bound(i, j), recorded.
        int Draw(int i, int j);
        // Records a number given from elsewhere (a saved figure, a tutorial figure).
        void Record(int i, int j, int number);

      private:
        int rows, columns;
        Limits limits;
        std::vector<int> columnSums;  // of the blocks walked so far, per column
        int rowSum = 0;               // of the blocks walked so far in the current row
        int row = 0;
    };

    static int64_t RowSum(const Numbers& board, int y);
    static int64_t ColumnSum(const Numbers& board, int x);

    struct Lines {
        int count = 0;            // 0, 1 or 2
        std::vector<Cell> cells;  // the row's bricks (x ascending), then the column's (y ascending)
    };
    // The row, then the column, through `cell` whose numbers add up to exactly `target`.
    static Lines BrickLines(const Numbers& board, Cell cell, int64_t target);

    struct Pick {
        Cell cell;
        Lines lines;
    };
    // The first of `cells` with the most lines; a later one wins only with strictly more. No
    // lines at all: count 0.
    static Pick MostLines(const Numbers& board, const std::vector<Cell>& cells, int64_t target);
    // Every cell holding a brick, x outer, y inner.
    static std::vector<Cell> Occupied(const Numbers& board);

    // The bricks that slide into `anchor`: the listed cells without the anchor, without empty
    // cells, each once, in list order.
    static std::vector<Cell> Sliders(const Numbers& board, Cell anchor, const std::vector<Cell>& listed);
    // The cells a slider passes on its way to the anchor, its own cell left out and the anchor
    // last, over free cells of `board` (the merging bricks already taken off); empty when no path
    // exists, and the brick then vanishes where it is.
    static std::vector<Cell> SlidePath(const Numbers& board, Cell from, Cell anchor,
                                       const WaveAlgorithm::Adjacent& adjacent);

    // "Combo X<n>" and its praise, for a chain of two merges or more; "" otherwise.
    static std::string ComboMessage(int count);
};
