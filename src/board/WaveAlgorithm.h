// Breadth-first searches over a board grid: a connected region, the first ring of neighbours, and
// the shortest path. The caller supplies the neighbourhood (its order decides ties) and the predicate
// that says which cells may be entered; the start cell itself is never tested.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "board/Grid.h"
#include "engine/Log.h"
#include "engine/Math.h"

struct WaveAlgorithm {
    struct PathNode {
        Cell coords;
        const PathNode* previousPathNode = nullptr;
        PathNode(Cell coords_, const PathNode* previous) : coords(coords_), previousPathNode(previous) {}
    };

    using Adjacent = std::function<std::vector<Cell>(Cell)>;
    template <typename T>
    using Predicate = std::function<bool(const T&)>;
    // T comes from the grid alone, so a plain lambda serves as predicate.
    template <typename T>
    using PredicateArg = std::type_identity_t<Predicate<T>>;

    // Traces of the path search.
    static inline bool debug = false;

    // The start, then the region reachable through cells that pass the predicate, in breadth-first order.
    template <typename T>
    static std::vector<Cell> GetArea(const Grid<T>& field, Cell startCoords, const Adjacent& adjacent,
                                     const PredicateArg<T>& predicate) {
        Visited visited(field, startCoords);
        std::vector<Cell> result{startCoords};
        for (size_t head = 0; head < result.size(); ++head) {
            for (Cell a : adjacent(result[head])) {
                if (!visited.CanEnter(a) || !predicate(field.at(a))) continue;
                visited.Mark(a);
                result.push_back(a);
            }
        }
        return result;
    }

    // The centre and those of its direct neighbours that pass the predicate.
    template <typename T>
    static std::vector<Cell> GetAreaX2Block(const Grid<T>& field, Cell centerCoords,
                                            const Adjacent& getAdjacentCoordsDelegate,
                                            const PredicateArg<T>& predicate) {
        Visited visited(field, centerCoords);
        std::vector<Cell> result{centerCoords};
        for (Cell a : getAdjacentCoordsDelegate(centerCoords)) {
            if (!visited.CanEnter(a) || !predicate(field.at(a))) continue;
            visited.Mark(a);
            result.push_back(a);
        }
        return result;
    }

    // Fewest steps from start to end through cells that pass the predicate, both ends included;
    // empty when there is none. Each cell keeps the predecessor from which it was first reached.
    template <typename T>
    static std::vector<Cell> GetPath(const Grid<T>& field, Cell startCoords, Cell endCoords,
                                     const Adjacent& adjacentDelegate,
                                     const PredicateArg<T>& predicateDelegate) {
        Visited visited(field, startCoords);
        std::deque<PathNode> nodes;  // also the queue: nodes are taken in the order they were added
        nodes.emplace_back(startCoords, nullptr);
        for (size_t head = 0; head < nodes.size(); ++head) {
            const PathNode& n = nodes[head];
            if (n.coords == endCoords) return Trace(n, startCoords, endCoords);
            for (Cell a : adjacentDelegate(n.coords)) {
                if (!visited.CanEnter(a) || !predicateDelegate(field.at(a))) continue;
                visited.Mark(a);
                nodes.emplace_back(a, &n);
            }
        }
        if (debug) Log::Info("WaveAlgorithm: no path " + Text(startCoords) + " -> " + Text(endCoords));
        return {};
    }

  private:
    // Cells already taken, so that each is entered once; cells outside the grid are never entered.
    class Visited {
      public:
        template <typename T>
        Visited(const Grid<T>& field, Cell start) : seen_(field.Width(), field.Height(), 0) {
            if (seen_.InBounds(start)) Mark(start);
        }
        bool CanEnter(Cell c) const { return seen_.InBounds(c) && !seen_.at(c); }
        void Mark(Cell c) { seen_.at(c) = 1; }

      private:
        Grid<unsigned char> seen_;
    };

    static std::vector<Cell> Trace(const PathNode& end, Cell startCoords, Cell endCoords) {
        std::vector<Cell> path;
        for (const PathNode* n = &end; n; n = n->previousPathNode) path.push_back(n->coords);
        std::reverse(path.begin(), path.end());
        if (debug) {
            Log::Info("WaveAlgorithm: path " + Text(startCoords) + " -> " + Text(endCoords) + ", " +
                      std::to_string(path.size() - 1) + " steps");
        }
        return path;
    }

    static std::string Text(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
};
