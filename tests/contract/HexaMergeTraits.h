// HexaMerge in the board contract.
#pragma once
#include "content/HexaMergeContent.h"
#include "games/hexamerge/GameControllerHexagonal.h"

struct HexaMergeTraits {
    using Controller = GameControllerHexagonal;
    static constexpr const char* kId = "HexaMerge";
    static constexpr const char* kTemplate = HexaMergeContent::kBoard;
    static constexpr bool kTakesSnapshots = true;
    static constexpr bool kOffersUndo = true;
    static constexpr bool kCountsStarts = false;
    static constexpr bool kShowsInterstitial = true;

    static void Register() { HexaMergeContent::Register(); }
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
