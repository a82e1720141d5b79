#include "games/get11/GameController_Get11.h"

#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"
#include "sdk/AnalyticsEvents.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_Get11.h"

namespace {
constexpr const char* kThemePath = "Themes/ThemeSO_Get11Blocks";
}  // namespace

GameController_Get11::GameController_Get11(const GameController_Get11& o)
    : BaseGameController<GameState>(o),
      boosterRow(o.boosterRow),
      menuPopup(o.menuPopup),
      gameOverPanelUI(o.gameOverPanelUI),
      bestScoreBarGO(o.bestScoreBarGO),
      diamonBarGO(o.diamonBarGO) {}

void GameController_Get11::Awake() {
    if (!instance_) instance_ = this;
    themeSO = ThemeSO::Load(kThemePath);
}

void GameController_Get11::BuildBoard() {
    ShowMenu();
    AttachBoosterRow();
    CreateField();
}

GameController_Get11::Callback GameController_Get11::Guarded(Callback fn) {
    Ref<GameController_Get11> self(this);
    const int generation = boardGeneration;
    return [self, generation, fn = std::move(fn)] {
        if (self && self->boardGeneration == generation && fn) fn();
    };
}

void GameController_Get11::StartGame() {
    Vantrel::AnalyticsEvents::SendEvent("GameStart", "GameName", "Get11Blocks");
    // Whatever the previous board left running belongs to it, not to this game.
    ++boardGeneration;
    isAnimating = false;
    isMerging = false;
    isProcessingBooster = false;
    if (LoadGame()) return;
    gameState->SetScore(0);
    gameState->SetIsGameOver(false);
    SpawnStartingBlocks();
    SaveGame();
    ShowPlayUi(true);
}

bool GameController_Get11::LoadGame() {
    if (!gameState || gameState->IsGameOver()) return false;
    const std::vector<int64_t> saved = gameState->GetField();
    const int columns = field.Width(), rows = field.Height();
    if (saved.empty() || saved.size() != size_t(columns) * size_t(rows)) return false;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (const int64_t n = saved[size_t(x) * rows + y]; n > 0) SpawnBlock({x, y}, n);
    return true;
}

// Cells empty or numbers from 1 to the highest; the game keeps no upcoming bricks.
bool GameController_Get11::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    auto cell = [](int64_t n) { return n >= 0 && n <= Get11Rules::kMaxNumber; };
    return SavedStateCheck::Boards(*gameState, bricksCount, cell, why);
}

void GameController_Get11::SaveGame() {
    if (!gameState) return;
    std::vector<int64_t> saved(size_t(field.Width()) * size_t(field.Height()), 0);
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (const NumberedBrick* brick = field(x, y).Get())
                saved[size_t(x) * field.Height() + y] = brick->Number();
    gameState->SetField(saved);
    PlayerProgress::Current().SaveGameState(name());
}

void GameController_Get11::RestartGame() {
    BaseGameController<void>::RestartGame();
    RebuildBehindFade();
}

void GameController_Get11::ClearField() {
    BaseGameController<GameState>::ClearField();
    if (!fieldTransform) return;
    for (const auto& child : fieldTransform->children())
        if (child->GetComponent<NumberedBrick>()) ::Destroy(child.get());
}

void GameController_Get11::ShowMenu() {
    if (menuPopup) menuPopup->Show(nullptr, false);
}

void GameController_Get11::SpawnStartingBlocks() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) SpawnBlock({x, y}, GetRandomNumber());
}

NumberedBrick* GameController_Get11::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(cell)) return nullptr;
    GameObject* go = Instantiate(*brickTemplate->gameObject(), fieldTransform.Get());
    auto* brick = go->GetComponent<NumberedBrick>();
    RectTransform& t = go->transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.sizeDelta = GetBlockSize();
    t.anchoredPosition = CellPosition(cell);
    brick->SetNumber(number);
    brick->SetColorIndex(GetColorIndex(number));
    brick->UpdateColors(themeSO.get());
    field.at(cell) = brick;
    Ref<GameController_Get11> self(this);
    brick->OnPointerClickEvent.Subscribe([self](Block* b) {
        if (self) self->OnClick(b);
    });
    return brick;
}

int64_t GameController_Get11::GetRandomNumber() const {
    return Get11Rules::RandomNumber(Get11Rules::Highest(Numbers()));
}

Get11Rules::Numbers GameController_Get11::Numbers() const {
    Get11Rules::Numbers numbers(field.Width(), field.Height());
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (const NumberedBrick* brick = field(x, y).Get()) numbers(x, y) = brick->Number();
    return numbers;
}

void GameController_Get11::OnGameOver() {
    BaseGameController<GameState>::OnGameOver();
    ShowPlayUi(false);
    boosterRow.ShowLastChance();
}

void GameController_Get11::ShowPlayUi(bool active) {
    if (boosterRow.watchAdsGroup) boosterRow.watchAdsGroup->SetActive(active);
    if (boosterRow.boosterHolderTransform) boosterRow.boosterHolderTransform->SetActive(active);
}

void GameController_Get11::ControlUnNeedUIsInTutorial(bool active) {
    if (bestScoreBarGO) bestScoreBarGO->SetActive(active);
    if (diamonBarGO) diamonBarGO->SetActive(active);
    ShowPlayUi(active);
}

void GameController_Get11::AttachBoosterRow() {
    boosterRow.Attach(*this,
                      {
                          // Not while a turn runs: a booster would pull bricks out from under their slides.
                          .canSelect = [this] { return !IsEmptyField() && !isAnimating; },
                          .onCannotPay = nullptr,
                          .onArmed = nullptr,
                          .onDeselected = [this] { ShowPlayUi(true); },
                          .onCancelled = [this] { CheckGameOver(); },
                          .onProceeded = nullptr,
                          .onLastChanceClosed = [this] { OnCloseOutOfMovePopup(); },
                      });
}

void GameController_Get11::OnCloseBoosterPopup() {
    DeselectBooster();
    CheckGameOver();
}

void GameController_Get11::OnCloseOutOfMovePopup() {
    if (gameOverPanelUI) gameOverPanelUI->Show(gameState->Score() == gameState->TopScore(), nullptr);
}

// The cleared cells fill again like after a merge, and the turn ends with the same check.
void GameController_Get11::OnBoostersComplete() {
    Callback refill = Guarded([this] {
        SpawnNewBlocks(Guarded([this] {
            BaseGameController<GameState>::OnBoostersComplete();
            CheckGameOver();
        }));
    });
    Normalize([refill](std::vector<Cell>) { refill(); });
}
