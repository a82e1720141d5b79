// The test-only board in the board contract.
#pragma once
#include "GameController_Tiny.h"
#include "TinyContent.h"
#include "contract/ContractRow.h"

struct TinyTraits {
    using Controller = GameController_Tiny;
    static constexpr const char* kId = "TinyBoard";

    // A 1 in the lower left, a 2 in the middle.
    static void Deal(Controller* c) {
        c->ClearField();
        c->SpawnBlock({0, 0}, 1);
        c->SpawnBlock({1, 1}, 2);
        c->SaveGame();
    }
    // Enter on the lower left counts it up.
    static void Move(Controller* c) { c->OnKeyAct({0, 0}); }
    static bool Busy(const Controller* c) { return c->isPopping; }
    static void Stick(Controller* c) {
        c->ClearField();
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) c->SpawnBlock({x, y}, Controller::kTop);
        c->CheckGameOver();
    }
    static std::vector<BrokenState> BrokenStates() {
        auto stored = [](int64_t cell) {
            std::vector<int64_t> field(9, 0);
            field[4] = cell;
            return StoredWith(GameState{}, {{"score", 5}, {"topScore", 9}, {"field", field}});
        };
        return {{"a cell past three", stored(4), 9}, {"a negative cell", stored(-1), 9}};
    }
    // The one 1 in the middle.
    static bool FreshDeal(const Controller* c) {
        return c->FieldNumbers() == std::vector<int64_t>{0, 0, 0, 0, 1, 0, 0, 0, 0};
    }
};
