// HexaMerge in the board contract.
#pragma once
#include <algorithm>

#include "ContractRow.h"
#include "games/hexamerge/GameControllerHexagonal.h"

struct HexaMergeTraits {
    using Controller = GameControllerHexagonal;
    static constexpr const char* kId = "HexaMerge";
    static constexpr bool kTakesSnapshots = true;
    static constexpr bool kOffersUndo = true;

    // A 2 in the corner, a pair of 4s in column 2 and a third 4 in the top right corner;
    // previews 2 and 8.
    static void Deal(Controller* c) {
        c->ClearField();
        c->SpawnBlock({0, 0}, 2);
        for (Cell cell : {Cell{2, 0}, Cell{2, 1}, Cell{4, 5}}) c->SpawnBlock(cell, 4);
        const std::vector<int64_t> next{2, 8};
        c->SpawnNextBlocks(&next);
        c->SaveGame();
    }
    // Enter on the lone 4 selects it, Enter on (1, 0) sends it beside the pair: it travels there
    // and the three merge.
    static void Move(Controller* c) {
        c->OnKeyAct({4, 5});
        c->OnKeyAct({1, 0});
    }
    static bool Busy(const Controller* c) { return c->isAnimating || c->IsTurnRunning(); }
    // Every cell filled, no number on two neighbouring cells.
    static void Stick(Controller* c) {
        c->ClearField();
        const int64_t colours[] = {32, 64, 128};
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) c->SpawnBlock({x, y}, colours[Colour(x, y)]);
        c->CheckGameOver();
    }
    static std::vector<BrokenState> BrokenStates() {
        auto stored = [](int64_t cell, std::vector<int64_t> next) {
            std::vector<int64_t> field(30, 0);
            field[7] = cell;
            return StoredWith(GameState{},
                              {{"score", 30}, {"topScore", 90}, {"field", field}, {"nextBricks", next}});
        };
        return {
            {"a negative block", stored(-8, {2, 4}), 90},
            {"a block that is no power of two", stored(12, {2, 4}), 90},
            {"a block past the highest", stored(int64_t(1) << 62, {2, 4}), 90},
            {"an upcoming block past the highest", stored(8, {2, int64_t(1) << 61}), 90},
        };
    }
    // Only small blocks.
    static bool FreshDeal(const Controller* c) {
        const std::vector<int64_t> cells = c->FieldNumbers();
        return std::all_of(cells.begin(), cells.end(), [](int64_t v) { return v <= 32; });
    }
    static void Snapshot(Controller* c) {
        Deal(c);
        Move(c);
    }
    // No group of equal numbers big enough to merge.
    static bool AtRest(const Controller* c) {
        const HexaMergeRules::Numbers n = c->Numbers();
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y) &&
                    HexaMergeRules::PlanMerge(
                        n, {x, y}, [c](Cell x) { return c->GetAdjacentCoords(x); }, c->blocksToMerge)
                        .merges)
                    return false;
        return true;
    }

  private:
    // A proper three-colouring of the shifted columns.
    static int Colour(int x, int y) {
        const int r = y - (x - (x & 1)) / 2;
        return ((x - r) % 3 + 3) % 3;
    }
};
