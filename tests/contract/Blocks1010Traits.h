// Blocks1010 in the board contract.
#pragma once
#include <string>

#include "ContractRow.h"
#include "games/blocks1010/GameController_1010Blocks.h"

// Supplies the shared board cases with this game's way to deal a known position, play one move,
// tell when it has settled, and get stuck. It holds no state: each function works on the
// controller it is given, and Move expects figures in the tray, as after Deal on a started board.
struct Blocks1010Traits {
    using Controller = GameController_1010Blocks;
    static constexpr const char* kId = "Blocks1010";

    static void Deal(Controller* c) {
        c->ClearField();
        for (Cell cell : {Cell{0, 0}, Cell{1, 0}, Cell{5, 5}, Cell{9, 9}}) c->SpawnBlock(cell, 2);
        // The shared cases read the stored text after a deal, so the position must be saved here
        // and not only shown.
        c->SaveGame();
    }
    // The first tray figure, taken by key and dropped where it first fits.
    static void Move(Controller* c) {
        for (int slot = 0; slot < int(c->figureControllers.size()); ++slot) {
            FigureController* f = c->figureControllers[size_t(slot)].Get();
            if (!f || f->blocks.empty()) continue;
            // The fit test runs before OnKeyPick, so a figure is only picked up for a cell that
            // takes it. The return stops after one drop; if nothing fits, the board stays as it
            // was.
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
        // The blocks were spawned directly and no turn ended, so the game-over check has to be
        // called by hand.
        c->CheckGameOver();
    }
    // No full row or column.
    static bool AtRest(const Controller* c) {
        return Blocks1010Rules::FullLines(c->Occupancy()).cells.empty();
    }
    static std::vector<BrokenState> BrokenStates() {
        // Cell value, rotation and colour go to field[0] and the first tray figure; the rest is
        // the same in each state. Each row below changes one of the three from 2, 90 and 3, so a
        // rejection points to that value. The score of 33 returns as the expected best score.
        auto stored = [](int64_t cell, float rotation, int color) {
            GameState1010 state;
            std::vector<int64_t> field(100, 0);
            field[0] = cell;
            state.SetField(field);
            state.SetScore(33);
            state.SetFigures({2, 3, 5}, {color, 3, 3}, {rotation, 0, 0});
            return state.ToJsonText();
        };
        return {
            {"a negative brick", stored(-4, 90, 3), 33},
            {"a brick off the palette", stored(int64_t(1) << 40, 90, 3), 33},
            {"a tray colour off the palette", stored(2, 90, -1), 33},
            {"a turn the game never deals", stored(2, 45, 3), 33},
        };
    }
    // The broken cell gone and a full tray.
    static bool FreshDeal(const Controller* c) {
        // The broken states put their brick in this corner, so a block left here means the stored
        // field was used.
        if (c->field.at({0, 0})) return false;
        for (const auto& f : c->figureControllers)
            if (!f || f->blocks.empty()) return false;
        return true;
    }
};
