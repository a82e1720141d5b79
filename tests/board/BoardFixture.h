// A headless engine with a data folder of its own, no progress loaded, and a 5 x 5 board whose
// 500 x 500 field has its lower-left corner at world (100, 200): cell (x, y) spans
// [100 + 100x, 200 + 100x] x [200 + 100y, 300 + 100y].
#pragma once
#include <string>
#include <vector>

#include "boosters/BoosterExecution.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "progress/TempDir.h"
#include "shell/BaseGameController.h"
#include "support/EngineFixture.h"

class TestBoard : public BaseGameController<GameState> {
    COMPONENT(TestBoard)
  public:
    int starts = 0, saves = 0, menus = 0, resets = 0;
    std::string stateIdAtStart;
    void StartGame() override {
        ++starts;
        stateIdAtStart = PlayerProgress::Current().CurrentGameId();
        if (field.Width() == 0) CreateField();
    }
    void SaveGame() override { ++saves; }
    void ShowMenu() override { ++menus; }
    void CheckGameOver() override {}
    using BaseGameController::CreateField;

  protected:
    // The framework alone: no menu, booster row or cursor of the board shell.
    void BuildBoard() override {}
    void ResetBoard() override {
        ++resets;
        ClearField();
    }
};

class BoardTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Log::SetQuiet(false);
    }

    // A stretched root, like a screen layer.
    GameObject* Root() {
        if (!root_) {
            root_ = GameObject::Create("Screen");
            root_->transform().Stretch();
        }
        return root_;
    }
    GameObject* Field() {
        GameObject* f = GameObject::Create("Field", Root());
        f->transform().anchorMin = f->transform().anchorMax = {0, 0};
        f->transform().pivot = {0, 0};
        f->transform().anchoredPosition = {100, 200};
        f->transform().sizeDelta = {500, 500};
        return f;
    }
    // A board named `id` whose first frame has not run yet.
    TestBoard* Board(const std::string& id = "X2Blocks") {
        GameObject* go = GameObject::Create(id, Root());
        auto* board = go->AddComponent<TestBoard>();
        board->bricksCount = {5, 5};
        board->fieldTransform = Field();
        board->CreateField();
        return board;
    }
    // A brick under the field, anchored at its lower-left corner and placed in `cell`.
    NumberedBrick* Brick(TestBoard* board, Cell cell, int64_t number = 2) {
        GameObject* go = GameObject::Create("Brick", board->fieldTransform.Get());
        go->transform().Anchor({0, 0}, {0, 0}, {100, 100});
        go->transform().pivot = {0.5f, 0.5f};
        go->AddComponent<Image>();
        auto* brick = go->AddComponent<NumberedBrick>();
        go->transform().anchoredPosition = board->GetBlockAnchoredPosition({float(cell.x), float(cell.y)});
        brick->SetNumber(number);
        board->field.at(cell) = brick;
        return brick;
    }
    // A plain block at a world position.
    Block* BlockAt(Vec2 world) {
        GameObject* go = GameObject::Create("Piece", Root());
        go->transform().Anchor({0, 0}, world, {100, 100});
        go->transform().pivot = {0.5f, 0.5f};
        return go->AddComponent<Block>();
    }

    GameObject* root_ = nullptr;
};
