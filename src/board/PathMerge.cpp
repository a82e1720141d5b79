/*
 * Finds the cells that merge into one, works out each partner's way there, and plays the walk.
 * Group puts the merge cell first, and Paths relies on that to know where the ways end. Animate
 * then runs Round, which moves the bricks with the longest way left by one cell and starts itself
 * again when the last of those moves reports back.
 */
#include "board/PathMerge.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"

namespace PathMerge {

std::vector<Cell> Group(const Grid<int64_t>& numbers, Cell cell, const WaveAlgorithm::Adjacent& adjacent) {
    // The bounds test must come first, as it keeps the read on the grid. Zero and below count as
    // empty; without this exit, neighbouring empty cells would be gathered as a group.
    if (!numbers.InBounds(cell) || numbers.at(cell) <= 0) return {cell};
    const int64_t number = numbers.at(cell);
    return WaveAlgorithm::GetArea(numbers, cell, adjacent,
                                  [number](const int64_t& v) { return v == number; });
}

std::vector<std::vector<Cell>> Paths(const Grid<int64_t>& numbers, const std::vector<Cell>& group,
                                     const WaveAlgorithm::Adjacent& adjacent) {
    std::vector<std::vector<Cell>> paths;
    if (group.empty()) return paths;
    const Cell to = group[0];
    const int64_t number = numbers.at(to);
    auto same = [number](const int64_t& v) { return v == number; };
    for (size_t i = 1; i < group.size(); ++i) {
        std::vector<Cell> path = WaveAlgorithm::GetPath(numbers, group[i], to, adjacent, same);
        // An empty path is still stored, so that paths[i - 1] belongs to group[i].
        if (!path.empty()) path.erase(path.begin());
        paths.push_back(std::move(path));
    }
    return paths;
}

// Letting only the longest ways step makes the bricks arrive together: lengths 3, 1, 3 move bricks
// 0 and 2 twice, then all three at once.
std::vector<size_t> NextConvergingRound(const std::vector<std::vector<Cell>>& remaining) {
    size_t longest = 0;
    for (const auto& path : remaining) longest = std::max(longest, path.size());
    std::vector<size_t> round;
    if (longest == 0) return round;
    for (size_t i = 0; i < remaining.size(); ++i)
        if (remaining[i].size() == longest) round.push_back(i);
    return round;
}

std::function<void()> AfterAll(size_t count, std::function<void()> done) {
    // The counter is shared because each mover gets its own copy of the returned function, and all
    // copies must count down together.
    auto left = std::make_shared<size_t>(count);
    return [left, done = std::move(done)] {
        // The zero test ignores surplus calls and keeps the unsigned counter from wrapping; with a
        // count of 0, `done` never runs.
        if (*left == 0 || --*left > 0) return;
        if (done) done();
    };
}

namespace {
void Round(BaseGameController<>& board, std::vector<BrickPath> paths, std::function<void()> done) {
    std::vector<std::vector<Cell>> remaining;
    for (const BrickPath& p : paths) remaining.push_back(p.path);
    const std::vector<size_t> movers = NextConvergingRound(remaining);
    if (movers.empty()) {
        for (const BrickPath& p : paths)
            if (p.brick) ::Destroy(p.brick->gameObject());
        if (done) done();
        return;
    }
    std::vector<Ref<NumberedBrick>> moving;
    std::vector<Vec2> targets;
    for (size_t i : movers) {
        const Cell to = paths[i].path.front();
        moving.push_back(paths[i].brick);
        targets.push_back(board.GetBlockAnchoredPosition({float(to.x), float(to.y)}));
        paths[i].path.erase(paths[i].path.begin());
    }
    // Moving bricks and targets were collected above because `paths` is emptied here. The shared
    // pointer lets the callback hand the list on without copying it, which is fine since AfterAll
    // fires once.
    auto shared = std::make_shared<std::vector<BrickPath>>(std::move(paths));
    BaseGameController<>* on = &board;
    std::function<void()> next =
        AfterAll(moving.size(), board.Guard([on, shared, done] { Round(*on, std::move(*shared), done); }));
    for (size_t k = 0; k < moving.size(); ++k) {
        // A brick gone from the board must not hold the others up.
        if (!moving[k]) {
            next();
            continue;
        }
        moving[k]->DoLocalMove(targets[k], next);
    }
}
}  // namespace

void Animate(BaseGameController<>& board, std::vector<BrickPath> paths, std::function<void()> done) {
    // Equal lengths keep the caller's order, which is also the order in which their moves start.
    std::stable_sort(paths.begin(), paths.end(),
                     [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
    Round(board, std::move(paths), std::move(done));
}

}  // namespace PathMerge
