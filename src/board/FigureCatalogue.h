// The catalogue of a tray game's figures: shapes of rows x columns of 0/1, row 0 on top, looked
// up by index. A game lists its shapes in `Game::Figures()`; a tray figure is one of them turned
// by a quarter turn or more. An index off the catalogue holds no block.
#pragma once
#include <vector>

template <typename Game>
struct FigureCatalogue {
    using Shape = std::vector<std::vector<int>>;

    static int Count() { return int(Game::Figures().size()); }
    static bool IsValidIndex(int index) { return index >= 0 && index < Count(); }
    static int Rows(int index) { return int(Game::Figures()[index].size()); }
    static int Columns(int index) { return int(Game::Figures()[index][0].size()); }
    // Whether displayed row i (counted from the bottom) and column j hold a block.
    static bool HasBlock(int index, int i, int j) {
        if (!IsValidIndex(index)) return false;
        const Shape& shape = Game::Figures()[index];
        const int rows = int(shape.size());
        if (i < 0 || i >= rows || j < 0 || j >= int(shape[0].size())) return false;
        return shape[rows - 1 - i][j] == 1;
    }
    static int BlockCount(int index) {
        if (!IsValidIndex(index)) return 0;
        int n = 0;
        for (const auto& row : Game::Figures()[index])
            for (int v : row) n += v;
        return n;
    }
};
