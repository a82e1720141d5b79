// X2Blocks in the board contract.
#pragma once
#include <algorithm>
#include <string>

#include "ContractRow.h"
#include "games/x2blocks/GameController_X2Block.h"

struct X2BlocksTraits {
    using Controller = GameController_X2Block;
    static constexpr const char* kId = "X2Blocks";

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
    // No block beside one of its own number.
    static bool AtRest(const Controller* c) {
        const X2BlockRules::Numbers n = c->Numbers();
        auto adjacent = [c](Cell x) { return c->GetAdjacentCoords(x); };
        for (int x = 0; x < n.Width(); ++x)
            for (int y = 0; y < n.Height(); ++y)
                if (n(x, y) && X2BlockRules::EqualNeighbourhood(n, {x, y}, adjacent).size() > 1) return false;
        return true;
    }
    // A board of 5 x 7, cell (0, 6) at entry 6.
    static std::vector<BrokenState> BrokenStates() {
        const int64_t big = int64_t(1) << 62;
        auto stored = [](std::initializer_list<std::pair<size_t, int64_t>> cells, int64_t ready,
                         Json saves = Json::array()) {
            std::vector<int64_t> field(35, 0);
            for (auto [i, v] : cells) field[i] = v;
            return StoredWith(GameState_X2Block{}, {{"score", 10},
                                                    {"topScore", 50},
                                                    {"field", field},
                                                    {"fieldSaves", saves},
                                                    {"readyBlockNumber", ready},
                                                    {"nextBlockNumber", 2}});
        };
        std::vector<int64_t> badSave(35, 0);
        badSave[6] = -4;
        return {
            {"a cell far past the highest block", stored({{6, big}, {1, big}}, big), 50},
            {"a negative cell", stored({{6, -8}}, 2), 50},
            {"a cell that is no power of two", stored({{6, 12}}, 2), 50},
            {"a ready block that is no power of two", stored({{6, 8}}, 6), 50},
            {"a ready block far past the highest", stored({{6, 8}}, big), 50},
            {"an undo snapshot with a negative cell",
             stored({{6, 8}}, 2, Json::array({{{"score", 0}, {"field", badSave}}})), 50},
            {"an undo snapshot of another board size",
             stored({{6, 8}}, 2, Json::array({{{"score", 0}, {"field", {2, 4}}}})), 50},
        };
    }
    // An empty board and a small block to launch.
    static bool FreshDeal(const Controller* c) {
        const std::vector<int64_t> cells = c->FieldNumbers();
        return std::all_of(cells.begin(), cells.end(), [](int64_t v) { return v == 0; }) && c->readyBlock &&
               c->readyBlock->Number() <= 16;
    }
    // Five taps on columns 2, 0, 4, 2 and 1: at 540 x 960 the board's columns are 75 pixels wide
    // around x = 270, and y = 640 lies in the board's lower rows.
    static constexpr int kPlaySeed = 5;
    static std::string PlayMoves() {
        std::string moves;
        for (int x : {270, 120, 420, 270, 195}) moves += "tap " + std::to_string(x) + " 640\nwait 1.2\n";
        return moves;
    }
    static void CheckPlayed(const std::string& stored) {
        GameState_X2Block state;
        ASSERT_TRUE(state.FromJsonText(stored, nullptr));
        const std::vector<int64_t> field = state.GetField();
        ASSERT_EQ(field.size(), 35u);
        int blocks = 0;
        int64_t sum = 0;
        for (int64_t v : field) {
            blocks += v > 0;
            sum += v;
        }
        EXPECT_GE(blocks, 1);
        EXPECT_GE(state.Score(), sum);  // every block on the board was scored when it landed
        EXPECT_GT(state.ReadyBlockNumber(), 0);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(field[size_t(x) * 7], 0) << "the launch row is empty at rest";
    }
};
