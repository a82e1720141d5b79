// Get11Blocks in the board contract.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "ContractRow.h"
#include "games/get11/GameController_Get11.h"

struct Get11Traits {
    using Controller = GameController_Get11;
    static constexpr const char* kId = "Get11Blocks";
    static constexpr bool kTakesSnapshots = true;
    static constexpr bool kOffersUndo = true;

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
    static std::vector<BrokenState> BrokenStates() {
        auto full = [](int64_t v, int64_t first) {
            std::vector<int64_t> field(25, v);
            field[0] = first;
            return field;
        };
        auto stored = [](const std::vector<int64_t>& field, Json saves = Json::array()) {
            return StoredWith(GameState{},
                              {{"score", 12}, {"topScore", 40}, {"field", field}, {"fieldSaves", saves}});
        };
        return {
            {"a negative number", stored(full(2, -3)), 40},
            {"a number past the highest", stored(full(2, int64_t(1) << 62)), 40},
            {"an undo snapshot past the highest",
             stored(full(2, 1),
                    Json::array({{{"score", 1}, {"field", full(2, Get11Rules::kMaxNumber + 1)}}})),
             40},
            {"an undo snapshot of another board size",
             stored(full(2, 1), Json::array({{{"score", 1}, {"field", {1, 2, 3}}}})), 40},
        };
    }
    // A full board of small numbers.
    static bool FreshDeal(const Controller* c) {
        const std::vector<int64_t> cells = c->FieldNumbers();
        return std::all_of(cells.begin(), cells.end(), [](int64_t v) { return v >= 1 && v <= 5; });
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

    // Every cell tapped, row by row from the bottom: at 540 x 960 the cells are 95 pixels wide and
    // the centre of cell (x, y) lies at (80 + 95x, 640 - 95y).
    static constexpr int kPlaySeed = 11;
    static std::string PlayMoves() {
        std::string moves;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                moves +=
                    "tap " + std::to_string(80 + 95 * x) + " " + std::to_string(640 - 95 * y) + "\nwait 1\n";
        return moves;
    }
    static void CheckPlayed(const std::string& stored) {
        GameState state;
        ASSERT_TRUE(state.FromJsonText(stored, nullptr));
        ASSERT_EQ(state.GetField().size(), 25u);
        for (int64_t v : state.GetField()) EXPECT_GE(v, 1) << "the board is full at rest";
        EXPECT_EQ(state.TopScore(), state.Score());
        // One snapshot per merge, each with a full board and a lower score.
        ASSERT_FALSE(state.FieldSaves().empty());
        for (const GameSave& save : state.FieldSaves()) {
            EXPECT_EQ(save.field.size(), 25u);
            EXPECT_LT(save.score, state.Score());
        }
    }
    // The board as the object dump shows it (index x * 5 + y, as saved): bricks are named after
    // their number and placed by their rectangle.
    static void CheckShown(const std::string& dumpText, const std::string& stored) {
        GameState state;
        ASSERT_TRUE(state.FromJsonText(stored, nullptr));
        std::vector<int64_t> board(25, 0);
        auto dump = ParseJson(dumpText);
        ASSERT_TRUE(dump && dump->is_array());
        const std::string prefix = "Get11Blocks/Board/Field/Block ";
        for (const Json& node : *dump) {
            const std::string path = node.value("path", "");
            if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
            if (!node.value("active", false)) continue;
            const Json& r = node["rect"];
            const int x = int(std::lround((r["x"].get<float>() + r["w"].get<float>() / 2 - 80) / 95));
            const int y = int(std::lround((640 - r["y"].get<float>() - r["h"].get<float>() / 2) / 95));
            ASSERT_TRUE(x >= 0 && x < 5 && y >= 0 && y < 5) << path;
            board[size_t(x) * 5 + size_t(y)] = std::stoll(path.substr(prefix.size()));
        }
        EXPECT_EQ(board, state.GetField());
    }

  private:
    static void Fill(Controller* c) {
        c->ClearField();
        for (int x = 0; x < c->bricksCount.x; ++x)
            for (int y = 0; y < c->bricksCount.y; ++y) c->SpawnBlock({x, y}, (x + y) % 2 ? 2 : 1);
    }
};
