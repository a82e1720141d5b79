// Make10 in the board contract.
#pragma once
#include "ContractRow.h"
#include "games/make10/GameController_Make10.h"

struct Make10Traits {
    using Controller = GameController_Make10;
    static constexpr const char* kId = "Make10";
    // Every start adds one to the stored play count, a resume too.
    static constexpr bool kCountsStarts = true;

    // A 2 and a 3 at the start of the bottom row, a 4 and a 6 above the 3, two bricks elsewhere, a
    // single 5 in slot 0.
    static void Deal(Controller* c) {
        c->ClearField();
        c->SpawnBlock({0, 0}, 2);
        c->SpawnBlock({1, 0}, 3);
        c->SpawnBlock({1, 1}, 4);
        c->SpawnBlock({1, 2}, 6);
        c->SpawnBlock({3, 3}, 1);
        c->SpawnBlock({5, 5}, 2);
        c->UpdateCounters();
        FigureController* f = c->figureControllers[0].Get();
        for (const auto& b : f->blocks)
            if (b) DestroyImmediate(b->gameObject());
        f->blocks.clear();
        c->SpawnFigure(0, 0, 0.f, {5});
        c->figuresArray[0] = 0;
        c->figureRotationsArray[0] = 0.f;
        c->SaveGame();
    }
    // The 5, picked by key and dropped on (2, 0): the bottom row adds up to 10 and slides together,
    // then column 1 (4 + 6) does: a chain of two, paid as a combo.
    static void Move(Controller* c) {
        if (c->OnKeyPick(0, {2, 0})) c->OnKeyAct({2, 0});
    }
    static bool Busy(const Controller* c) { return c->isAnimating; }
    // A full board takes no bar.
    static void Stick(Controller* c) {
        c->ClearField();
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) c->SpawnBlock({x, y}, 1 + (x + y) % 3);
        c->UpdateCounters();
        c->CheckGameOver();
    }
    // No row or column left adding up to ten.
    static bool AtRest(const Controller* c) {
        const Make10Rules::Numbers n = c->Numbers();
        return Make10Rules::MostLines(n, Make10Rules::Occupied(n), c->maxNumber).lines.count == 0;
    }
    // Line sums of numbers far past the game's would overflow.
    static std::vector<BrokenState> BrokenStates() {
        auto stored = [](int64_t cell) {
            GameStateMake10 state;
            std::vector<int64_t> field(36, 0);
            field[0] = cell;
            state.SetField(field);
            state.SetScore(21);
            FigureState bar;
            bar.State = {3, 2};
            state.SetFigures({0, 0, 0}, {bar, bar, bar}, {0, 0, 0});
            return state.ToJsonText();
        };
        return {
            {"a brick past the game's numbers", stored(int64_t(1) << 62), 21},
            {"a negative brick", stored(-5), 21},
            {"a brick past the target", stored(11), 21},
        };
    }
    static bool FreshDeal(const Controller* c) { return !c->field.at({0, 0}); }
};
