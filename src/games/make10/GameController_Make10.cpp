#include "games/make10/GameController_Make10.h"

#include <algorithm>

#include "board/Helper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/make10/FiguresMake10.h"
#include "sdk/AnalyticsEvents.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_Make10.h"

namespace {
constexpr const char* kThemePath = "Themes/ThemeSO_Make10";
constexpr float kGameOverDelay = 0.5f;
}  // namespace

GameController_Make10::GameController_Make10(const GameController_Make10& o)
    : BaseGameController<GameStateMake10>(o),
      emptyBrickTemplate(o.emptyBrickTemplate),
      figureControllers(o.figureControllers),
      numbersParent(o.numbersParent),
      numberCounterTemplate(o.numberCounterTemplate),
      minValue(o.minValue),
      maxValue(o.maxValue),
      maxNumber(o.maxNumber),
      boosterRow(o.boosterRow),
      menuPopup(o.menuPopup),
      gameOverPanelUI(o.gameOverPanelUI),
      bestScoreBarGO(o.bestScoreBarGO),
      diamonBarGO(o.diamonBarGO),
      diamonRewardTemplate(o.diamonRewardTemplate),
      informationPopupTemplate(o.informationPopupTemplate) {}

void GameController_Make10::Awake() {
    if (!instance_) instance_ = this;
    themeSO = ThemeSO::Load(kThemePath);
    if (!themeSO) Log::Error(std::string("Cannot Load ") + kThemePath);
}

void GameController_Make10::OnDestroy() {
    if (instance_ == this) instance_.Reset();
}

void GameController_Make10::BuildBoard() {
    ShowMenu();
    AttachBoosterRow();
    CreateField();
    emptyBlocks = Grid<Ref<Block>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBlock({x, y});
    SpawnBorderNumbers();
    GameObject* storage = GameObject::Create("PooledEffects", gameObject());
    storage->SetActive(false);
    pool.SetStorage(storage);
    AttachTray();
}

GameController_Make10::Callback GameController_Make10::Guarded(Callback fn) {
    Ref<GameController_Make10> self(this);
    const int generation = boardGeneration;
    return [self, generation, fn = std::move(fn)] {
        if (self && self->boardGeneration == generation && fn) fn();
    };
}

void GameController_Make10::StartGame() {
    Vantrel::AnalyticsEvents::SendEvent("GameStart", "GameName", "Make10");
    // What the previous game left pending (a chain, a refill) belongs to it, not to this one.
    ++boardGeneration;
    isAnimating = false;
    mergeComboCount = 0;
    gameOverPending = false;
    gameState->SetPlayCount(gameState->PlayCount() + 1);
    const size_t slots = figureControllers.size();
    figuresArray.assign(slots, -1);
    figureRotationsArray.assign(slots, 0.f);
    if (TutorialPending()) {
        gameState->SetScore(0);
        gameState->SetIsGameOver(false);
        if (tutorialManager.beginTutorial) tutorialManager.beginTutorial();
        return;
    }
    if (LoadGame()) return;
    gameState->SetScore(0);
    gameState->SetIsGameOver(false);
    SpawnFigures();
    UpdateCounters();
    SaveGame();
}

bool GameController_Make10::LoadGame() {
    if (!gameState || gameState->IsGameOver()) return false;
    const std::vector<int64_t> saved = gameState->GetField();
    const int columns = field.Width(), rows = field.Height();
    if (saved.empty() || saved.size() != size_t(columns) * size_t(rows)) return false;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (const int64_t n = saved[size_t(x) * rows + y]; n > 0) SpawnBlock({x, y}, n);
    UpdateCounters();
    std::vector<int> figures = gameState->GetFigures();
    const std::vector<float> rotations = gameState->GetFigureRotations();
    const std::vector<FigureState> states = gameState->GetFiguresIndexes();
    const size_t slots = figureControllers.size();
    if (figures.size() != slots || rotations.size() != slots || states.size() != slots) return false;
    for (size_t i = 0; i < slots; ++i) {
        // A bar the catalogue does not have leaves its slot empty rather than building nothing.
        if (!FiguresMake10::IsValidIndex(figures[i])) figures[i] = -1;
        if (figures[i] >= 0) SpawnFigure(int(i), figures[i], rotations[i], states[i].State);
    }
    figuresArray = figures;
    figureRotationsArray = rotations;
    // A stored tray with no figure at all would leave nothing to play; deal a new one instead.
    if (figureTray.AllEmpty()) SpawnFigures();
    CheckGameOver();
    return true;
}

void GameController_Make10::SaveGame() {
    if (!gameState) return;
    const int columns = field.Width(), rows = field.Height();
    std::vector<int64_t> saved(size_t(columns) * size_t(rows), 0);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (const NumberedBrick* brick = field(x, y).Get()) saved[size_t(x) * rows + y] = brick->Number();
    gameState->SetField(saved);
    std::vector<FigureState> states;
    for (const auto& figure : figureControllers) {
        FigureState state;
        if (figure)
            for (const auto& block : figure->blocks)
                if (const auto* brick = dynamic_cast<const NumberedBrick*>(block.Get()))
                    state.State.push_back(int(brick->Number()));
        states.push_back(std::move(state));
    }
    gameState->SetFigures(figuresArray, states, figureRotationsArray);
    PlayerProgress::Current().SaveGameState(name());
}

void GameController_Make10::RestartGame() {
    BaseGameController<void>::RestartGame();
    RebuildBehindFade();
}

void GameController_Make10::ResetBoard() {
    ClearField();
    // Bricks sliding to an anchor have left the grid but are still on the board.
    if (fieldTransform)
        for (const auto& child : fieldTransform->children())
            if (child->GetComponent<NumberedBrick>()) ::Destroy(child.get());
    ClearCellHighlights();
    figureTray.Clear();
    isAnimating = false;
    mergeComboCount = 0;
    for (const auto& counters : {&rawNumbers, &columnNumbers})
        for (const auto& counter : *counters)
            if (counter) counter->UpdateValue(0, maxNumber);
}

void GameController_Make10::ShowMenu() {
    if (menuPopup) menuPopup->Show(nullptr, false);
}

Make10Rules::Numbers GameController_Make10::Numbers() const {
    Make10Rules::Numbers numbers(field.Width(), field.Height());
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (const NumberedBrick* brick = field(x, y).Get()) numbers(x, y) = brick->Number();
    return numbers;
}

void GameController_Make10::UpdateCounters() {
    const Make10Rules::Numbers numbers = Numbers();
    for (int x = 0; x < numbers.Width() && x < int(columnNumbers.size()); ++x)
        if (NumberCounter* counter = columnNumbers[size_t(x)].Get())
            counter->UpdateValue(int(Make10Rules::ColumnSum(numbers, x)), maxNumber);
    for (int y = 0; y < numbers.Height() && y < int(rawNumbers.size()); ++y)
        if (NumberCounter* counter = rawNumbers[size_t(y)].Get())
            counter->UpdateValue(int(Make10Rules::RowSum(numbers, y)), maxNumber);
}

void GameController_Make10::CheckGameOver() {
    if (!gameState) return;
    const bool over = figureTray.GreyUnplaceable();
    gameState->SetIsGameOver(over);
    // Also keeps what a booster changed: nothing else saves a board that merged nothing.
    SaveGame();
    if (!over || gameOverPending) return;
    gameOverPending = true;
    Helper::DelayedCall(this, kGameOverDelay, Guarded([this] {
                            gameOverPending = false;
                            // A rescue in the meantime (a booster) keeps the game going.
                            if (gameState->IsGameOver()) OnGameOver();
                        }));
}

void GameController_Make10::OnGameOver() {
    BaseGameController<void>::OnGameOver();
    boosterRow.ShowLastChance();
    PlaySound(SoundId::OutOfMove);
}

void GameController_Make10::OutOfMovePopup_OnCloseByButton() {
    if (!gameOverPanelUI || !gameState) return;
    gameOverPanelUI->Show(gameState->Score() == gameState->TopScore(), nullptr);
}

void GameController_Make10::SpawnTutorialBlocks(const std::vector<StartingBlock>& fieldPreset) {
    for (const StartingBlock& b : fieldPreset) SpawnBlock(b.coordinate, b.number);
    UpdateCounters();
}

void GameController_Make10::ClearAllBlocks() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            Ref<NumberedBrick> brick = field(x, y);
            if (!brick) continue;
            Ref<GameController_Make10> self(this);
            brick->DoDestroyAnimation([self, brick, x, y] {
                if (!self || !self->field.InBounds({x, y}) || self->field(x, y) != brick) return;
                self->field(x, y).Reset();
                self->UpdateCounters();
            });
        }
}

void GameController_Make10::ShowUnNeedUiInTutorial(bool active) {
    for (const Ref<GameObject>& go :
         {bestScoreBarGO, diamonBarGO, boosterRow.watchAdsGroup, boosterRow.boosterHolderTransform})
        if (go) go->SetActive(active);
}
