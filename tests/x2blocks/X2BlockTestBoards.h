// Number boards for the X2Blocks tests, written as a picture: the top row first, row 0 last.
#pragma once
#include <initializer_list>
#include <vector>

#include "board/Grid.h"
#include "board/WaveAlgorithm.h"

inline Grid<int64_t> Board(std::initializer_list<std::vector<int64_t>> rowsTopFirst) {
    const std::vector<std::vector<int64_t>> rows(rowsTopFirst);
    const int h = int(rows.size());
    const int w = h ? int(rows[0].size()) : 0;
    Grid<int64_t> g(w, h, 0);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) g(x, h - 1 - r) = rows[size_t(r)][size_t(x)];
    return g;
}

// Up, down, left, right: the board's own neighbour order.
inline WaveAlgorithm::Adjacent SquareNeighbours(int w, int h) {
    return [w, h](Cell c) {
        std::vector<Cell> out;
        if (c.y + 1 < h) out.push_back({c.x, c.y + 1});
        if (c.y - 1 >= 0) out.push_back({c.x, c.y - 1});
        if (c.x - 1 >= 0) out.push_back({c.x - 1, c.y});
        if (c.x + 1 < w) out.push_back({c.x + 1, c.y});
        return out;
    };
}
