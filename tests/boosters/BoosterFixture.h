// A headless engine with its own data folder and a 5 x 5 test board: the field is 500 x 500 with
// its lower-left corner at world (100, 500), so cell (x, y) is centred on (150 + 100x, 550 + 100y).
// Background cells sit under the bricks; both route their taps to the board's targeting.
#pragma once
#include <string>
#include <vector>

#include "board/FigureController.h"
#include "boosters/BoosterExecution.h"
#include "boosters/BoosterRow.h"
#include "boosters/BoostersController.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "progress/GameState.h"
#include "progress/PlayerProgress.h"
#include "progress/TempDir.h"
#include "shell/BaseGameController.h"
#include "support/EngineFixture.h"

class TestBoard : public BaseGameController<GameState> {
    COMPONENT(TestBoard)
  public:
    BoosterRow boosterRow;
    BoosterRow::Reactions reactions;
    int starts = 0, completions = 0, figuresRemoved = 0, clears = 0;

    void StartGame() override { ++starts; }
    void SaveGame() override {}
    void ShowMenu() override {}
    void CheckGameOver() override {}
    void OnBoostersComplete() override {
        ++completions;
        BaseGameController::OnBoostersComplete();
    }
    void OnFigureRemoved(FigureController*) override { ++figuresRemoved; }
    void OnClearGame() override { ++clears; }
    using BaseGameController::CreateField;

  protected:
    void BuildBoard() override { boosterRow.Attach(*this, reactions); }
};

class BoosterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        BoostersController::Reset();
        Templates::Clear();
        reportConnection = BoostersController::Instance().BoosterProceeded.Subscribe(
            [this](const BoosterPreset&, bool succeed) { reports.push_back(succeed); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        Templates::Clear();
        BoostersController::Reset();
        Log::SetQuiet(false);
    }

    GameObject* Root() {
        if (!root_) {
            root_ = GameObject::Create("Screen");
            root_->transform().Stretch();
        }
        return root_;
    }
    // A board named `id` with an empty grid and a background cell everywhere; its first frame
    // (Start) runs on the next Frames().
    TestBoard* MakeBoard(const std::string& id = "Get11Blocks") {
        GameObject* field = GameObject::Create("Field", Root());
        RectTransform& t = field->transform();
        t.anchorMin = t.anchorMax = t.pivot = {0, 0};
        t.anchoredPosition = {100, 500};
        t.sizeDelta = {500, 500};
        GameObject* go = GameObject::Create(id, Root());
        board = go->AddComponent<TestBoard>();
        board->bricksCount = {5, 5};
        board->fieldTransform = field;
        board->CreateField();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                cells.push_back(Place<Block>(GameObject::Create("Cell", field), {x, y}));
        return board;
    }
    Block* CellAt(Cell c) const { return cells[size_t(c.x * 5 + c.y)]; }

    NumberedBrick* Brick(Cell cell, int64_t number = 2) {
        auto* brick = Place<NumberedBrick>(GameObject::Create("Brick", board->fieldTransform.Get()), cell);
        brick->SetNumber(number);
        board->field.at(cell) = brick;
        return brick;
    }
    // Fills the board from rows written top row first, 0 for an empty cell.
    void Fill(const std::vector<std::vector<int64_t>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t x = 0; x < rows[r].size(); ++x)
                if (rows[r][x] != 0) Brick({int(x), int(rows.size() - 1 - r)}, rows[r][x]);
    }
    // The numbers on the board, top row first, 0 for an empty cell.
    std::vector<std::vector<int64_t>> Numbers() const {
        std::vector<std::vector<int64_t>> rows(5, std::vector<int64_t>(5, 0));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (const NumberedBrick* b = board->field(x, y).Get())
                    rows[size_t(4 - y)][size_t(x)] = b->Number();
        return rows;
    }
    int Bricks() const {
        int n = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) n += board->field(x, y) ? 1 : 0;
        return n;
    }
    // A tray figure below the board holding `count` blocks.
    FigureController* Figure(int count) {
        GameObject* go = GameObject::Create("Figure", Root());
        go->SetActive(false);
        go->transform().Anchor({0, 0}, {350, 300}, {300, 300});
        auto* input = go->AddComponent<FigureInput>();
        auto* figure = go->AddComponent<FigureController>();
        figure->figureInput = input;
        go->SetActive(true);
        for (int i = 0; i < count; ++i) {
            GameObject* b = GameObject::Create("FigureBlock", go);
            b->transform().Anchor({0.5f, 0.5f}, {float(i) * 100, 0}, {100, 100});
            b->AddComponent<Image>();
            figure->blocks.emplace_back(b->AddComponent<Block>());
        }
        return figure;
    }

    static int Diamons() { return PlayerProgress::Current().Diamons(); }
    static void SetDiamons(int value) { PlayerProgress::Current().SetDiamons(value); }
    static void Arm(BoosterType type, int price) {
        BoosterPreset preset;
        preset.Type = type;
        preset.Price = {PriceType::Diamons, price};
        BoostersController::Instance().currentPreset = preset;
    }
    // Every report of the proceeded event, in order.
    std::vector<bool> reports;
    ScopedConnection reportConnection;

    TestBoard* board = nullptr;
    std::vector<Block*> cells;

  private:
    template <typename T>
    T* Place(GameObject* go, Cell cell) {
        go->transform().Anchor({0, 0}, {0, 0}, {100, 100});
        go->transform().pivot = {0.5f, 0.5f};
        go->transform().anchoredPosition = board->GetBlockAnchoredPosition({float(cell.x), float(cell.y)});
        go->AddComponent<Image>();
        T* t = go->AddComponent<T>();
        BoosterExecution::RouteTaps(*board, *t);
        return t;
    }
    GameObject* root_ = nullptr;
};
