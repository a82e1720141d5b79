/*
 * Keeps a board of numbered bricks, with field mapping each cell to its brick. New games, saved
 * games and presets all place bricks through SpawnBlock, which also sends their clicks to OnClick.
 * Numbers reads the field back as plain values, from which the stuck test and the random deal
 * work. After a booster the board settles, refills and is then checked for game over.
 */
#include "games/get11/GameController_Get11.h"

#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"

void GameController_Get11::Awake() {
    // The first controller to wake takes the instance; one that wakes while it is set leaves it
    // alone.
    if (!instance_) instance_ = this;
    BaseGameController<GameState>::Awake();
}

// A pending tutorial fills the board itself.
void GameController_Get11::PrepareStart() {
    // Flags left over from an interrupted turn must not carry into the new game: while isAnimating
    // is set, no booster can be selected.
    isAnimating = false;
    isMerging = false;
    isProcessingBooster = false;
}

void GameController_Get11::DealNewGame() {
    SpawnStartingBlocks();
    ShowPlayUi(true);
}

bool GameController_Get11::LoadGame() {
    if (!gameState) return false;
    return ForEachSavedBrick(gameState->GetField(), [this](Cell c, int64_t n) { SpawnBlock(c, n); });
}

// Cells empty or numbers from 1 to the highest; the game keeps no upcoming bricks.
bool GameController_Get11::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    auto cell = [](int64_t n) { return n >= 0 && n <= Get11Rules::kMaxNumber; };
    return SavedStateCheck::Boards(*gameState, bricksCount, cell, why);
}

void GameController_Get11::WriteState() {
    gameState->SetField(FieldNumbers());
}

bool GameController_Get11::IsStuck() {
    return !Get11Rules::HasMove(Numbers(), Neighbourhood());
}

void GameController_Get11::ClearField() {
    BaseGameController<GameState>::ClearField();
    if (!fieldTransform) return;
    // Walks the parent's children rather than the field, so a brick that no longer belongs to a
    // cell is removed too.
    for (const auto& child : fieldTransform->children())
        if (child->GetComponent<NumberedBrick>()) ::Destroy(child.get());
}

void GameController_Get11::SpawnStartingBlocks() {
    // Each number is drawn from the highest brick on the board at that moment, so bricks placed
    // earlier in this loop influence later ones.
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) SpawnBlock({x, y}, GetRandomNumber());
}

void GameController_Get11::SpawnStartingBlocks(const FieldPresetSO& fieldPreset) {
    for (const NumberBlockPreset& entry : fieldPreset.numberBlocks) {
        const Cell c = entry.coordinate;
        // A skipped entry leaves its cell as it was.
        if (!field.InBounds(c) || entry.number < 1 || entry.number > Get11Rules::kMaxNumber) continue;
        // SpawnBlock overwrites the cell's reference without looking, so the old brick has to go
        // first or it would stay on screen. If two entries name one cell, the later one wins.
        if (NumberedBrick* old = field.at(c).Get()) ::Destroy(old->gameObject());
        SpawnBlock(c, entry.number);
    }
    gameState->SetScore(0);
    gameState->SetIsGameOver(false);
    // Saved last, so the stored game holds the preset's bricks together with the zero score.
    SaveGame();
}

NumberedBrick* GameController_Get11::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(cell)) return nullptr;
    GameObject* go = InstantiateInCell(*brickTemplate->gameObject(), cell);
    auto* brick = go->GetComponent<NumberedBrick>();
    brick->SetNumber(number);
    brick->SetColorIndex(GetColorIndex(number));
    brick->UpdateColors(themeSO.get());
    field.at(cell) = brick;
    Ref<GameController_Get11> self(this);
    // The subscription holds a Ref, so a click that comes after the controller is gone does
    // nothing.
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

// The booster holder and the watch-ad group go at game over, and come back when a booster ends.
void GameController_Get11::OnGameOver() {
    ShowPlayUi(false);
    BaseGameController<GameState>::OnGameOver();
}

void GameController_Get11::ShowPlayUi(bool active) {
    for (const Ref<GameObject>& go :
         {design.boosterRow.watchAdsGroup, design.boosterRow.boosterHolderTransform})
        if (go) go->SetActive(active);
}

BoosterRow::Reactions GameController_Get11::BoosterReactions() {
    // The base's reactions are kept except for the two replaced below.
    BoosterRow::Reactions r = BaseGameController<GameState>::BoosterReactions();
    // Not while a turn runs: a booster would pull bricks out from under their slides.
    r.canSelect = [this] { return !IsEmptyField() && !isAnimating; };
    r.onDeselected = [this] { ShowPlayUi(true); };
    return r;
}

void GameController_Get11::OnKeyPlay(Cell c) {
    if (field.InBounds(c) && field.at(c)) OnClick(field.at(c).Get());
}

void GameController_Get11::OnCloseBoosterPopup() {
    DeselectBooster();
    CheckGameOver();
}

// The cleared cells fill again like after a merge, and the turn ends with the same check.
void GameController_Get11::OnBoostersComplete() {
    // Built from the inside out but run in order: Normalize, the refill, the base's completion,
    // then the game-over check. Checking any earlier would judge a board that still has gaps.
    Callback refill = Guard([this] {
        SpawnNewBlocks(Guard([this] {
            BaseGameController<GameState>::OnBoostersComplete();
            CheckGameOver();
        }));
    });
    Normalize([refill](std::vector<Cell>) { refill(); });
}
