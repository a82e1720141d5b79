/*
 * Builds the board, starts and resets games, and keeps the sum counters in step with the bricks.
 * The `field` grid is the shared state: Numbers copies it into plain integers, and UpdateCounters
 * works the sums out afresh from that copy instead of adjusting old ones. Code that adds or
 * removes bricks therefore has to change the grid first and call UpdateCounters after it.
 */
#include "games/make10/GameController_Make10.h"

#include <algorithm>

#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"
#include "games/make10/FiguresMake10.h"

// Members of this class left out here, such as the background cells, the counters, the pool and
// the flags, start at their defaults, so a copy does not point at the source's board objects.
GameController_Make10::GameController_Make10(const GameController_Make10& o)
    : TrayGame(o),
      emptyBrickTemplate(o.emptyBrickTemplate),
      numbersParent(o.numbersParent),
      numberCounterTemplate(o.numberCounterTemplate),
      minValue(o.minValue),
      maxValue(o.maxValue),
      maxNumber(o.maxNumber),
      diamonRewardTemplate(o.diamonRewardTemplate),
      informationPopupTemplate(o.informationPopupTemplate) {}

void GameController_Make10::Awake() {
    // The first controller awake takes the static slot and later ones leave it alone; OnDestroy
    // empties it only for its holder.
    if (!instance_) instance_ = this;
    BaseGameController<GameStateMake10>::Awake();
}

void GameController_Make10::OnDestroy() {
    if (instance_ == this) instance_.Reset();
}

void GameController_Make10::BuildBoard() {
    BaseGameController<GameStateMake10>::BuildBoard();
    emptyBlocks = Grid<Ref<Block>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBlock({x, y});
    SpawnBorderNumbers();
    GameObject* storage = GameObject::Create("PooledEffects", gameObject());
    storage->SetActive(false);
    pool.SetStorage(storage);
    // The booster's own end tests the tray a second later.
    AttachTray(nullptr);
}

void GameController_Make10::PrepareStart() {
    // A flag left over from a game cut short would keep IsMoveRunning true and make every drop be
    // refused, so both are cleared before the base start.
    isAnimating = false;
    isProcessingBooster = false;
    mergeComboCount = 0;
    gameState->SetPlayCount(gameState->PlayCount() + 1);
    TrayGame::PrepareStart();
}

void GameController_Make10::DealNewGame() {
    TrayGame::DealNewGame();
    UpdateCounters();
}

// Bricks are numbers of this game (0 .. maxNumber, 0 for an empty cell), in the state and every
// undo snapshot: past that the line sums overflow. The tray is restore's own case (numbers no
// block can have are drawn again, a tray of another length is dealt anew).
bool GameController_Make10::CheckLoadedState(std::string* why) const {
    // With no state loaded there is nothing to refuse.
    if (!gameState) return true;
    const int64_t top = maxNumber;
    return SavedStateCheck::Boards(
        *gameState, bricksCount, [top](int64_t n) { return n >= 0 && n <= top; }, why);
}

// Null blocks and blocks that are not numbered bricks are skipped, and a null figure gives an
// empty state.
FigureState GameController_Make10::SlotValue(const FigureController* figure) const {
    FigureState state;
    if (figure)
        for (const auto& block : figure->blocks)
            if (const auto* brick = dynamic_cast<const NumberedBrick*>(block.Get()))
                state.State.push_back(int(brick->Number()));
    return state;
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
    // The combo of a chain cut short must not be paid out in the next game.
    mergeComboCount = 0;
    for (const auto& counters : {&rawNumbers, &columnNumbers})
        for (const auto& counter : *counters)
            if (counter) counter->UpdateValue(0, maxNumber);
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
    // Bounded by the counter list as well as the grid, and each entry is tested, because
    // SpawnCounter returns null when its template or parent is not set.
    for (int x = 0; x < numbers.Width() && x < int(columnNumbers.size()); ++x)
        if (NumberCounter* counter = columnNumbers[size_t(x)].Get())
            counter->UpdateValue(int(Make10Rules::ColumnSum(numbers, x)), maxNumber);
    for (int y = 0; y < numbers.Height() && y < int(rawNumbers.size()); ++y)
        if (NumberCounter* counter = rawNumbers[size_t(y)].Get())
            counter->UpdateValue(int(Make10Rules::RowSum(numbers, y)), maxNumber);
}

void GameController_Make10::OnGameOver() {
    BaseGameController<GameStateMake10>::OnGameOver();
    PlaySound(SoundId::OutOfMove);
}

void GameController_Make10::SpawnTutorialBlocks(const FieldPresetSO& fieldPreset) {
    // Goes straight to SpawnBlock, so these bricks earn no points and start no line check.
    for (const NumberBlockPreset& b : fieldPreset.numberBlocks) SpawnBlock(b.coordinate, b.number);
    UpdateCounters();
}

// Each cell is freed by its own brick's callback; until then the brick stays in the grid and
// counts in the sums.
void GameController_Make10::ClearAllBlocks() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            Ref<NumberedBrick> brick = field(x, y);
            if (!brick) continue;
            Ref<GameController_Make10> self(this);
            brick->DoDestroyAnimation([self, brick, x, y] {
                // By the time the animation ends the controller may be gone or the cell may hold
                // another brick. Comparing with the captured brick keeps a late callback from
                // clearing a newer one.
                if (!self || !self->field.InBounds({x, y}) || self->field(x, y) != brick) return;
                self->field(x, y).Reset();
                self->UpdateCounters();
            });
        }
}
