// Blocks1010 in the board contract.
#pragma once
#include "content/Blocks1010Content.h"
#include "games/blocks1010/GameController_1010Blocks.h"

struct Blocks1010Traits {
    using Controller = GameController_1010Blocks;
    static constexpr const char* kId = "Blocks1010";
    static constexpr const char* kTemplate = Blocks1010Content::kBoard;
    static constexpr bool kTakesSnapshots = false;
    static constexpr bool kOffersUndo = false;
    static constexpr bool kCountsStarts = false;
    static constexpr bool kShowsInterstitial = true;

    static void Register() { Blocks1010Content::Register(); }
    static void Deal(Controller* c) {
        c->ClearField();
        for (Cell cell : {Cell{0, 0}, Cell{1, 0}, Cell{5, 5}, Cell{9, 9}}) c->SpawnBlock(cell, 2);
        c->SaveGame();
    }
    // The first tray figure, taken by key and dropped where it first fits.
    static void Move(Controller* c) {
        for (int slot = 0; slot < int(c->figureControllers.size()); ++slot) {
            FigureController* f = c->figureControllers[size_t(slot)].Get();
            if (!f || f->blocks.empty()) continue;
            for (int x = 0; x < c->bricksCount.x; ++x)
                for (int y = 0; y < c->bricksCount.y; ++y)
                    if (c->CanPlaceFigure(x, y, *f) && c->OnKeyPick(slot, {x, y})) {
                        c->OnKeyAct({x, y});
                        return;
                    }
        }
    }
    static bool Busy(const Controller* c) { return c->IsDropPending(); }
    // A full board takes no figure.
    static void Stick(Controller* c) {
        c->ClearField();
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) c->SpawnBlock({x, y}, 2);
        c->CheckGameOver();
    }
    static void Snapshot(Controller*) {}
    // No full row or column.
    static bool AtRest(const Controller* c) {
        return Blocks1010Rules::FullLines(c->Occupancy()).cells.empty();
    }
};
