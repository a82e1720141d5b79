/*
 * Holds the fixed table of bars and answers block queries on it, treating an index off the table
 * as a shape without blocks.
 */
#include "games/make10/FiguresMake10.h"

const std::vector<FiguresMake10::Shape>& FiguresMake10::Figures() {
    static const std::vector<Shape> figures = {
        {{1}},
        {{1, 1}},
        {{1, 1, 1}},
    };
    return figures;
}

bool FiguresMake10::HasBlock(int index, int i, int j) {
    if (!IsValidIndex(index)) return false;
    const Shape& shape = Figures()[index];
    const int rows = int(shape.size());
    if (i < 0 || i >= rows || j < 0 || j >= int(shape[0].size())) return false;
    // Rows are stored top first while i counts from the bottom, hence the flip.
    return shape[rows - 1 - i][j] == 1;
}

int FiguresMake10::BlockCount(int index) {
    if (!IsValidIndex(index)) return 0;
    int n = 0;
    for (const auto& row : Figures()[index])
        for (int v : row) n += v;
    return n;
}
