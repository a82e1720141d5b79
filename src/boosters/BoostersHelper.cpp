/*
 * Takes bricks off the board in one of two orders: the cell is emptied before the animation
 * starts, or after it ends. The versions for many cells first reduce the list to distinct occupied
 * cells, then give each brick the same joined callback, so the number of calls expected equals the
 * number of animations started.
 */
#include "boosters/BoostersHelper.h"

#include <algorithm>
#include <memory>

namespace {
NumberedBrick* BrickAt(const BrickField& field, Cell c) {
    return field.InBounds(c) ? field.at(c).Get() : nullptr;
}

void Finish(const BoostersHelper::Callback& onComplete) {
    if (onComplete) onComplete();
}
}  // namespace

void BoostersHelper::DestroyBlock(BrickField& field, Cell coords, Callback onComplete) {
    NumberedBrick* brick = BrickAt(field, coords);
    if (!brick) return Finish(onComplete);
    // Emptied before the animation starts, so code that runs during it already finds a free cell.
    field.at(coords).Reset();
    brick->DoDestroyAnimation(std::move(onComplete));
}

void BoostersHelper::QuickDestroyBlock(BrickField& field, Cell coords, Callback onComplete) {
    NumberedBrick* brick = BrickAt(field, coords);
    if (!brick) return Finish(onComplete);
    Ref<NumberedBrick> ref(brick);
    BrickField* grid = &field;
    brick->DoQuickDestroy([grid, coords, ref, onComplete = std::move(onComplete)] {
        if (grid->InBounds(coords) && grid->at(coords) == ref) grid->at(coords).Reset();
        Finish(onComplete);
    });
}

namespace {
std::vector<Cell> Occupied(const BrickField& field, const std::vector<Cell>& cells) {
    std::vector<Cell> out;
    // Repeated cells are dropped. In the quick version a cell stays filled until its animation
    // ends, so a cell listed twice would start two animations on one brick.
    for (Cell c : cells)
        if (BrickAt(field, c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}
}  // namespace

void BoostersHelper::DestroyBlocks(BrickField& field, const std::vector<Cell>& cells, Callback onComplete) {
    const std::vector<Cell> targets = Occupied(field, cells);
    Callback each = Join(targets.size(), std::move(onComplete));
    for (Cell c : targets) DestroyBlock(field, c, each);
}

void BoostersHelper::QuickDestroyBlocks(BrickField& field, const std::vector<Cell>& cells,
                                        Callback onComplete) {
    const std::vector<Cell> targets = Occupied(field, cells);
    Callback each = Join(targets.size(), std::move(onComplete));
    for (Cell c : targets) QuickDestroyBlock(field, c, each);
}

BoostersHelper::Callback BoostersHelper::Join(size_t count, Callback onComplete) {
    if (count == 0) {
        Finish(onComplete);
        return nullptr;
    }
    struct Pending {
        size_t left;
        Callback onComplete;
    };
    auto pending = std::make_shared<Pending>(Pending{count, std::move(onComplete)});
    return [pending] {
        // With count 3 the calls bring left to 2, 1 and 0, and the third goes on to finish. A
        // further call finds 0 and returns before the unsigned counter could wrap.
        if (pending->left == 0 || --pending->left > 0) return;
        Callback done = std::move(pending->onComplete);
        Finish(done);
    };
}
