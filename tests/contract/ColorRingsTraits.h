// ColorRings in the board contract. Its cells are ring stacks, so the board is compared place by
// place: big ring, middle ring (-1 free) of every cell, then the tray's piece.
#pragma once
#include "games/colorrings/GameController_ColorRings.h"

struct ColorRingsTraits {
    using Controller = GameController_ColorRings;
    using Places = ColorRingsRules::Places;
    static constexpr int E = ColorRingsRules::kEmpty;
    static constexpr const char* kId = "ColorRings";
    static constexpr bool kTakesSnapshots = true;
    // The snapshots are taken, but no undo acts on rings.
    static constexpr bool kOffersUndo = false;
    // Declining the last chance goes straight to the game-over panel.
    static constexpr bool kShowsInterstitial = false;
    // A piece let go where it cannot go glides home, under the keys as under a finger.
    static constexpr bool kRefusedPieceGoesHome = true;

    // Big rings of colour 0 at (0, 0) and (1, 0), two more stacks, and a lone big 0 in the tray.
    static void Deal(Controller* c) {
        Lay(c, [](Cell cell) -> Places {
            if (cell == Cell{0, 0} || cell == Cell{1, 0}) return {0, E};
            if (cell == Cell{1, 1}) return {1, 2};
            if (cell == Cell{2, 2}) return {E, 3};
            return ColorRingsRules::kFree;
        });
        GivePiece(c, {0, E});
        c->SaveGame();
    }
    // Every place free: the stacks stay, their rings go.
    static void Empty(Controller* c) {
        Lay(c, [](Cell) { return ColorRingsRules::kFree; });
    }
    // Enter on (2, 0) drops the piece there: the bottom row is all 0 and its line is drawn.
    static void Move(Controller* c) { c->OnKeyAct({2, 0}); }
    static bool Busy(const Controller* c) { return c->IsClearing(); }
    // Every place taken, no line anywhere.
    static void Stick(Controller* c) {
        Lay(c, [](Cell cell) -> Places {
            return {(cell.x + 2 * cell.y) % 4, 4 + (2 * cell.x + cell.y) % 4};
        });
        c->CheckGameOver();
    }
    static void Snapshot(Controller* c) {
        Deal(c);
        Move(c);
    }
    // No line of one colour.
    static bool AtRest(const Controller* c) { return ColorRingsRules::FindLines(c->Board()).empty(); }

    static std::vector<int64_t> Shown(const Controller* c) {
        std::vector<int64_t> places;
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) {
                const RingsController* cell = c->CellAt({x, y});
                Append(places, cell ? cell->colorStates : ColorRingsRules::kFree);
            }
        if (const NextRingController* piece = c->nextRingController.Get()) Append(places, piece->States());
        return places;
    }
    static std::vector<int64_t> Saved(const Controller* c) {
        std::vector<int64_t> places;
        for (const ColorRingState& r : c->gameState->GetRings())
            places.insert(places.end(), r.states.begin(), r.states.end());
        const std::vector<int> next = c->gameState->GetNextRings();
        places.insert(places.end(), next.begin(), next.end());
        return places;
    }

  private:
    template <typename Layout>
    static void Lay(Controller* c, Layout layout) {
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) {
                RingsController* cell = c->CellAt({x, y});
                cell->colorStates = layout(Cell{x, y});
                cell->UpdateColors(c->GetThemeSO());
            }
    }
    static void GivePiece(Controller* c, Places piece) {
        if (NextRingController* old = c->nextRingController.Get()) DestroyImmediate(old->gameObject());
        c->nextRingController.Reset();
        c->SpawnNextRing(piece);
    }
    static void Append(std::vector<int64_t>& out, const Places& p) {
        out.insert(out.end(), p.begin(), p.end());
    }
};
