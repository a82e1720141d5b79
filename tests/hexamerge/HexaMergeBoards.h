// Boards for the HexaMerge tests, written as they look: the first string is the top row, one
// space-separated token per column, '.' an empty cell. Odd columns sit half a cell higher on
// screen, so a cell in an odd column touches the cells one row up beside it, a cell in an even
// column those one row down.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "games/hexamerge/HexaMergeRules.h"

namespace HexaMergeBoards {
using Numbers = HexaMergeRules::Numbers;
using Rows = std::vector<std::string>;

inline Numbers Parse(const Rows& rowsTopDown) {
    const int rows = int(rowsTopDown.size());
    std::vector<std::vector<int64_t>> parsed;
    size_t columns = 0;
    for (const std::string& row : rowsTopDown) {
        std::istringstream in(row);
        std::vector<int64_t> values;
        for (std::string token; in >> token;) values.push_back(token == "." ? 0 : std::stoll(token));
        columns = std::max(columns, values.size());
        parsed.push_back(values);
    }
    Numbers n(int(columns), rows);
    for (int r = 0; r < rows; ++r)
        for (size_t x = 0; x < parsed[size_t(r)].size(); ++x) n(int(x), rows - 1 - r) = parsed[size_t(r)][x];
    return n;
}

inline Rows Print(const Numbers& n) {
    Rows rows;
    for (int y = n.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < n.Width(); ++x) {
            if (x > 0) row += ' ';
            row += n(x, y) == 0 ? "." : std::to_string(n(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

inline Numbers FromSaved(const std::vector<int64_t>& saved, int columns, int rows) {
    Numbers n(columns, rows);
    if (saved.size() != size_t(columns) * size_t(rows)) return n;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) n(x, y) = saved[size_t(x) * rows + y];
    return n;
}

inline WaveAlgorithm::Adjacent Adjacent(const Numbers& n) {
    return HexaMergeRules::Adjacency(n.Width(), n.Height());
}
}  // namespace HexaMergeBoards
