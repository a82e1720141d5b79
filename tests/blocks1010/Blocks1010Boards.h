// Small occupancy boards for the Blocks1010 rule tests, drawn as text with the top row first.
#pragma once
#include <string>
#include <vector>

#include "games/blocks1010/Blocks1010Rules.h"

// '#' is an occupied cell, anything else empty; every row has the same length.
inline Blocks1010Rules::Occupancy Board(const std::vector<std::string>& rowsTopFirst) {
    const int h = int(rowsTopFirst.size());
    const int w = h ? int(rowsTopFirst[0].size()) : 0;
    Blocks1010Rules::Occupancy board(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) board(x, h - 1 - r) = rowsTopFirst[r][x] == '#';
    return board;
}

// A 10 x 10 board full but for the listed cells.
inline Blocks1010Rules::Occupancy FullBut(const std::vector<Cell>& holes) {
    Blocks1010Rules::Occupancy board(10, 10, true);
    for (Cell c : holes) board.at(c) = false;
    return board;
}
