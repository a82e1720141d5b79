/*
 * Holds the shape catalogue, built once on first use, and answers block queries for an index the
 * caller has already checked.
 */
#include "games/blocks1010/Figures1010.h"

const std::vector<Figures1010::Shape>& Figures1010::Figures() {
    static const std::vector<Shape> figures = {
        {{1}},
        {{1, 1}},
        {{1, 1, 1}},
        {{1, 1, 1, 1}},
        {{1, 0}, {1, 1}},
        {{1, 1}, {1, 1}},
        {{0, 0, 1}, {0, 0, 1}, {1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    return figures;
}

bool Figures1010::HasBlock(int index, int i, int j) {
    const Shape& shape = Figures()[index];
    const int rows = int(shape.size());
    if (i < 0 || i >= rows || j < 0 || j >= int(shape[0].size())) return false;
    // Rows are stored top first while i counts from the bottom: for {1, 0}, {1, 1}, i = 0 reads
    // {1, 1}.
    return shape[rows - 1 - i][j] == 1;
}

int Figures1010::BlockCount(int index) {
    int n = 0;
    for (const auto& row : Figures()[index])
        for (int v : row) n += v;
    return n;
}
