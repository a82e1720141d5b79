// Get11Blocks in the board contract.
#pragma once
#include "content/Get11Content.h"
#include "games/get11/GameController_Get11.h"

struct Get11Traits {
    using Controller = GameController_Get11;
    static constexpr const char* kId = "Get11Blocks";
    static constexpr const char* kTemplate = Get11Content::kBoard;
    static constexpr bool kTakesSnapshots = true;
    static constexpr bool kOffersUndo = true;
    static constexpr bool kCountsStarts = false;
    static constexpr bool kShowsInterstitial = true;

    static void Register() { Get11Content::Register(); }
    // A checkerboard of 1s and 2s with one pair of 3s in the bottom row, at (3, 0) and (4, 0).
    static void Deal(Controller* c) {
        Fill(c);
        c->field(3, 0)->SetNumber(3);
        c->field(4, 0)->SetNumber(3);
        c->SaveGame();
    }
    // Enter on a brick taps it: the pair merges into it.
    static void Move(Controller* c) { c->OnKeyAct({3, 0}); }
    static bool Busy(const Controller* c) { return c->isAnimating || c->isMerging; }
    static void Stick(Controller* c) {
        Fill(c);
        c->CheckGameOver();
    }
    static void Snapshot(Controller* c) {
        Deal(c);
        Move(c);
    }
    // Every cell holds a brick.
    static bool AtRest(const Controller* c) {
        const Get11Rules::Numbers n = c->Numbers();
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y) <= 0) return false;
        return true;
    }

  private:
    static void Fill(Controller* c) {
        c->ClearField();
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) c->SpawnBlock({x, y}, (x + y) % 2 ? 2 : 1);
    }
};
