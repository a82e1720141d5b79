// X2Blocks in the board contract.
#pragma once
#include "content/X2BlocksContent.h"
#include "games/x2blocks/GameController_X2Block.h"

struct X2BlocksTraits {
    using Controller = GameController_X2Block;
    static constexpr const char* kId = "X2Blocks";
    static constexpr const char* kTemplate = X2BlocksContent::kBoard;
    static constexpr bool kTakesSnapshots = false;
    static constexpr bool kOffersUndo = false;
    static constexpr bool kCountsStarts = false;
    static constexpr bool kShowsInterstitial = true;

    static void Register() { X2BlocksContent::Register(); }
    static void Deal(Controller* c) {
        c->ClearField();
        const int top = c->bricksCount.y - 1;
        const int64_t values[] = {2, 4, 8, 16, 32};
        for (int x = 0; x < c->bricksCount.x; ++x) c->field(x, top) = c->SpawnBlock({x, top}, values[x % 5]);
        c->SaveGame();
    }
    // Enter on a column launches the ready block up it.
    static void Move(Controller* c) { c->OnKeyAct({0, 0}); }
    static bool Busy(const Controller* c) {
        return c->IsAnimating() || c->isMovingUpCurrentBlock || !c->isReadyBlockAvailable;
    }
    // Every playing row full of 4s and 8s, and a 2 to launch: nowhere to go.
    static void Stick(Controller* c) {
        c->ClearField();
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 1; y < c->bricksCount.y; ++y)
                c->field(x, y) = c->SpawnBlock({x, y}, (x + y) % 2 ? 4 : 8);
        for (X2Block* b : {c->readyBlock.Get(), c->nextBlock.Get()})
            if (b) ::Destroy(b->gameObject());
        c->SpawnReadyBlock("Ready", 2);
        c->SpawnReadyBlock("Next", 2);
        c->CheckGameOver();
    }
    static void Snapshot(Controller*) {}
    // No block beside one of its own number.
    static bool AtRest(const Controller* c) {
        const X2BlockRules::Numbers n = c->Numbers();
        auto adjacent = [c](Cell x) { return c->GetAdjacentCoords(x); };
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y) && X2BlockRules::EqualNeighbourhood(n, {x, y}, adjacent).size() > 1) return false;
        return true;
    }
};
