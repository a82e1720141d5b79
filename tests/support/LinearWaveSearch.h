// The grid searches written the plain way, with linear "already seen" scans: the reference the
// visited-grid searches must match exactly (tests), and the baseline they are measured against (bench).
#pragma once
#include <algorithm>
#include <vector>

#include "board/WaveAlgorithm.h"

namespace LinearWave {
using Cells = std::vector<Cell>;

inline bool Has(const Cells& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// A breadth-first flood. `result` and `queue` receive the same cells in the same order, so the
// answer lists cells in the order they were discovered. `start` goes in without asking `pred`.
inline Cells LinearArea(const Grid<int>& f, Cell start, const WaveAlgorithm::Adjacent& adj,
                        const WaveAlgorithm::Predicate<int>& pred) {
    Cells result{start}, queue{start};
    // An index rather than an iterator, because the loop body appends to the vector it walks.
    for (size_t head = 0; head < queue.size(); ++head)
        for (Cell a : adj(queue[head]))
            if (!Has(result, a) && pred(f.at(a))) queue.push_back(a), result.push_back(a);
    return result;
}

inline Cells LinearRing(const Grid<int>& f, Cell center, const WaveAlgorithm::Adjacent& adj,
                        const WaveAlgorithm::Predicate<int>& pred) {
    // One pass over the direct neighbours only: `center` is kept untested, and a neighbour that
    // `adj` lists twice is added once.
    Cells result{center};
    for (Cell a : adj(center))
        if (!Has(result, a) && pred(f.at(a))) result.push_back(a);
    return result;
}

// Breadth-first, so the path found has the fewest steps, with ties settled by the order of `adj`.
// Equal `start` and `end` give a one-cell path; an unreachable `end` gives an empty one.
inline Cells LinearPath(const Grid<int>& f, Cell start, Cell end, const WaveAlgorithm::Adjacent& adj,
                        const WaveAlgorithm::Predicate<int>& pred) {
    struct Node {
        Cell c;
        int previous;
    };
    std::vector<Node> nodes{{start, -1}};
    for (size_t head = 0; head < nodes.size(); ++head) {
        if (nodes[head].c == end) {
            Cells path;
            // Follows the stored indices back until the start's -1, which yields the path end
            // first, hence the reversal.
            for (int i = int(head); i >= 0; i = nodes[size_t(i)].previous) path.push_back(nodes[size_t(i)].c);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (Cell a : adj(nodes[head].c)) {
            const bool seen =
                std::any_of(nodes.begin(), nodes.end(), [&](const Node& n) { return n.c == a; });
            if (!seen && pred(f.at(a))) nodes.push_back({a, int(head)});
        }
    }
    return {};
}
}  // namespace LinearWave
