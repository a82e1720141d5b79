/*
 * Builds the board, fills the field and the launcher from a new deal or a save, and writes both
 * back into the game state. SpawnBlock makes the bricks of the field and SpawnReadyBlock the
 * launcher's two, and Numbers turns the field into the plain grid that the rules work on. The
 * field has to be in its final state before launcher numbers are drawn, because the draw depends
 * on the highest brick there. A running turn is stopped before the field is cleared, so that its
 * callbacks do not act on the new board.
 */
#include "games/x2blocks/GameController_X2Block.h"

#include "audio/SoundCollection.h"
#include "board/Block.h"
#include "board/Helper.h"
#include "board/InputController.h"
#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"
#include "shell/BoardCursor.h"
#include "shell/GameManager.h"
#include "shell/Menu_X2Blocks.h"

// Only the designer fields are copied. Launcher blocks, flags and counters start at their
// defaults, so two controllers never share a block.
GameController_X2Block::GameController_X2Block(const GameController_X2Block& o)
    : BaseGameController<GameState_X2Block>(o),
      flySpeed(o.flySpeed),
      fieldBackGround(o.fieldBackGround),
      readyBlockParent(o.readyBlockParent),
      columnsParent(o.columnsParent),
      columnTemplate(o.columnTemplate),
      columnHeightInset(o.columnHeightInset),
      nextBlockPosition(o.nextBlockPosition),
      newBlockUnlockedPopup(o.newBlockUnlockedPopup),
      minNumberForUnlock(o.minNumberForUnlock) {}

void GameController_X2Block::Awake() {
    // Set before the base Awake, so whatever that reaches can already find the board through
    // Instance().
    instance_ = this;
    if (GameManager* manager = GameManager::Instance()) manager->HideMainMenu();
    BaseGameController<GameState_X2Block>::Awake();
}

void GameController_X2Block::OnDestroy() {
    // Only the registered controller clears the reference; if another has taken its place, that
    // one stays registered.
    if (instance_.Get() == this) instance_.Reset();
}

void GameController_X2Block::OnEnable() {
    BaseGameController<GameState_X2Block>::OnEnable();
    // The handlers hold a Ref and test it on each event, so one that outlives the controller does
    // nothing. OnDisable drops all five connections, which keeps a disabled board from reacting to
    // input.
    Ref<GameController_X2Block> self(this);
    upConnection = InputController::Up.Subscribe([self] {
        if (self) self->OnTouchUp();
    });
    dragConnection = InputController::Drag.Subscribe([self](int column) {
        if (self) self->OnTouchDrag(column);
    });
    leftConnection = InputController::Left.Subscribe([self] {
        if (self) self->AimBy(-1);
    });
    rightConnection = InputController::Right.Subscribe([self] {
        if (self) self->AimBy(1);
    });
    downConnection = InputController::Down.Subscribe([self] {
        if (self) self->LaunchAimed();
    });
}

void GameController_X2Block::OnDisable() {
    BaseGameController<GameState_X2Block>::OnDisable();
    upConnection.Disconnect();
    dragConnection.Disconnect();
    leftConnection.Disconnect();
    rightConnection.Disconnect();
    downConnection.Disconnect();
}

void GameController_X2Block::BuildBoard() {
    BaseGameController<GameState_X2Block>::BuildBoard();
    CreateColumns();
    CreateIndicatorBlock();
    blockSpawnCount = 0;
    // The aim starts in the middle, where a tap on the launcher has always sent the block.
    aimColumn = bricksCount.x / 2;
    // The halving is whole-number division: 5 columns aim at column 2, 6 at column 3. The cursor
    // is moved along so that it shows the same column as aimColumn.
    if (BoardCursor* cursor = Cursor()) cursor->MoveTo({aimColumn, 0});
}

// Sizes the column backgrounds from the field: at 600 by 1000 with 5 columns and an inset of 220,
// each is 120 wide and 780 high, anchored at half the field's height.
void GameController_X2Block::CreateColumns() {
    if (!columnsParent || !columnTemplate || !fieldTransform) return;
    const Vec2 size = fieldTransform->transform().Size();
    for (int i = 0; i < bricksCount.x; ++i) {
        GameObject* column = ::Instantiate(*columnTemplate->gameObject(), columnsParent.Get());
        column->name = "Column " + std::to_string(i);
        RectTransform& t = column->transform();
        t.anchorMin = t.anchorMax = {0, 0};
        t.anchoredPosition = {GetBlockAnchoredPosition({float(i), 0}).x, size.y / 2};
        t.sizeDelta = {size.x / float(bricksCount.x), size.y - columnHeightInset};
    }
}

// The indicator is a brick from the same template, made once per board and kept inactive. It is
// not stored in `field`, so Numbers and the saves do not see it.
void GameController_X2Block::CreateIndicatorBlock() {
    if (!brickTemplate || !fieldTransform) return;
    GameObject* go = ::Instantiate(*brickTemplate->gameObject(), fieldTransform.Get());
    go->name = "IndicatorBlock";
    go->transform().anchorMin = go->transform().anchorMax = {0, 0};
    go->transform().sizeDelta = GetBlockSize();
    indicatorBlock = go->GetComponent<X2Block>();
    // Lying over the field, it would otherwise catch touches meant for what is underneath.
    if (indicatorBlock && indicatorBlock->image) indicatorBlock->image->raycastTarget = false;
    go->SetActive(false);
}

// The tutorial's first step builds the board and the launcher.
void GameController_X2Block::PrepareStart() {
    if (soundCollection)
        if (PlaySfx* sfx = soundCollection->GetSfx(SoundId::Merging); sfx && sfx->source)
            mergeSfxPitchOriginal = sfx->source->pitch;
    // SpawnReadyBlock overwrites the launcher references without destroying what they held, so the
    // old blocks have to go before a new deal.
    DestroyLauncherBlocks();
    gameState->ClearSave();
}

// Both draws look at the field alone, so the number of the first block has no influence on the
// second.
void GameController_X2Block::DealNewGame() {
    SpawnReadyBlock("Ready", GetRandomMultipleOfTwo());
    SpawnReadyBlock("Next", GetRandomMultipleOfTwo());
    // Spawning may have raised highestNumber to a launcher number; a new game counts from the
    // field again.
    highestNumber = 2;
    UpdateHighestNumberInMenu();
}

void GameController_X2Block::DealAfresh() {
    if (!gameState) return;
    // The order matters from here: the turn stops before its bricks disappear, the field is empty
    // before DealNewGame draws from it, and the save comes last so that it holds the new deal and
    // the reset score.
    StopTurn();
    ClearField();
    DestroyLauncherBlocks();
    gameState->ClearSave();
    ResetScore();
    DealNewGame();
    SaveGame();
}

bool GameController_X2Block::LoadGame() {
    if (!gameState) return false;
    // The bricks go in first because a launcher number dealt afresh below depends on the highest
    // one. If they cannot be restored, the launcher is left untouched.
    if (!ForEachSavedBrick(gameState->GetField(),
                           [this](Cell c, int64_t n) { field.at(c) = SpawnBlock(c, n); }))
        return false;
    // A launcher number that is no block at all (a damaged save) is dealt afresh.
    const int64_t ready = gameState->ReadyBlockNumber();
    const int64_t next = gameState->NextBlockNumber();
    SpawnReadyBlock("Ready", ready > 0 ? ready : GetRandomMultipleOfTwo());
    // The preview falls back to 2, the same default WriteState uses, while the ready block is
    // drawn at random.
    SpawnReadyBlock("Next", next > 0 ? next : 2);
    IsNewBlockUnlocked();
    UpdateHighestNumberInMenu();
    return true;
}

// Picks the launcher numbers by the phase of the turn. If a preview of 4 is sliding into the
// launcher and 8 was drawn at the launch, nextBlock and readyBlock are the same block, so 4 is
// stored as ready and 8 as next. With neither a ready nor a current block, the stored ready number
// stays as it was.
void GameController_X2Block::WriteState() {
    gameState->SetField(FieldNumbers());
    // The block that waits in (or is sliding into) the launcher is the one a restore deals.
    if (X2Block* launcher = readyBlock ? readyBlock.Get() : currentBlock.Get())
        gameState->SetReadyBlockNumber(launcher->Number());
    // While the preview slides into the launcher it is the launcher's; the next one is drawn.
    if (nextBlock && nextBlock != readyBlock)
        gameState->SetNextBlockNumber(nextBlock->Number());
    else
        gameState->SetNextBlockNumber(drawnNextNumber > 0 ? drawnNextNumber : 2);
}

// The launcher's blocks survive this; PrepareStart and DealAfresh remove them.
void GameController_X2Block::ResetBoard() {
    StopTurn();
    ClearField();
}

// Drops whatever the old game was animating: its callbacks see a new generation and stop.
void GameController_X2Block::StopTurn() {
    // Comes first, so that no callback of the old turn can set again what is reset below.
    DropPendingCallbacks();
    OnClearGame();
    HideIndicatorBlock();
    // IsAnimating and WantsFrames read these flags; one left set would keep the board from ever
    // counting as at rest, or keep asking for frames.
    isMovingUpCurrentBlock = isLanding = isMerging = isNormalizing = false;
    isProcessingBooster = false;
    animateCount = 0;
    mergeComboCount = 0;
    mergingCoordinateList.clear();
    // Two entries here count as a running move in IsMoveRunning, even with every flag cleared.
    swapCoordinateList.clear();
    ResetMergePitch();
}

void GameController_X2Block::OnClearGame() {
    // The current block may still be the launcher's ready or preview block. Those belong to
    // DestroyLauncherBlocks, so only a block that has left the launcher is destroyed here.
    if (X2Block* b = currentBlock.Get(); b && b != readyBlock.Get() && b != nextBlock.Get())
        ::Destroy(b->gameObject());
    currentBlock.Reset();
}

void GameController_X2Block::DestroyLauncherBlocks() {
    if (nextBlock) ::Destroy(nextBlock->gameObject());
    if (readyBlock) ::Destroy(readyBlock->gameObject());
    nextBlock.Reset();
    readyBlock.Reset();
    // Only the reference is dropped; a block in flight is destroyed by OnClearGame, which is why
    // DealAfresh stops the turn first.
    currentBlock.Reset();
    // IsAtRest stays false until SpawnReadyBlock puts a new "Ready" block in place.
    isReadyBlockAvailable = false;
}

void GameController_X2Block::SetScore(int64_t value) {
    if (gameState) gameState->SetScore(value);
}

void GameController_X2Block::AddScore(int64_t points) {
    if (gameState) gameState->AddScore(points);
}

// Cells empty or blocks; the launcher's numbers blocks, or 0 for "deal one".
bool GameController_X2Block::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    auto cell = [](int64_t n) { return n == 0 || X2BlockRules::IsBlockNumber(n); };
    if (!SavedStateCheck::Boards(*gameState, bricksCount, cell, why)) return false;
    // The reason names the value at fault: if 7 is refused as next number, it reads
    // "nextBlockNumber = 7 is no block".
    for (auto [what, n] : {std::pair{"readyBlockNumber", gameState->ReadyBlockNumber()},
                           {"nextBlockNumber", gameState->NextBlockNumber()}})
        if (!cell(n))
            return SavedStateCheck::Fail(why, std::string(what) + " = " + std::to_string(n) + " is no block");
    return true;
}

// Each call builds a new grid, so the result is a snapshot that does not follow later moves. Cells
// without a brick keep the 0 they start with.
X2BlockRules::Numbers GameController_X2Block::Numbers() const {
    X2BlockRules::Numbers n(field.Width(), field.Height(), 0);
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (NumberedBrick* b = field(x, y).Get()) n(x, y) = b->Number();
    return n;
}

// Used at once by the searches, never kept.
WaveAlgorithm::Adjacent GameController_X2Block::Adjacency() const {
    // The function captures a bare `this`, so it must not outlive the controller.
    return [this](Cell c) { return GetAdjacentCoords(c); };
}

int64_t GameController_X2Block::GetHighestNumberInField() const {
    // A board that has no cells yet counts as holding the least block, 2.
    if (field.Width() == 0 || field.Height() == 0) return 2;
    return X2BlockRules::HighestNumber(Numbers());
}

int64_t GameController_X2Block::GetRandomMultipleOfTwo() const {
    return X2BlockRules::RandomSpawnNumber(GetHighestNumberInField());
}

void GameController_X2Block::UpdateHighestNumberInMenu() {
    int64_t n = GetHighestNumberInField();
    // Results of 0, 1 and 2 all become 2, the least block; 64 stays 64.
    if (n < 3) n = 2;
    // This can lower the value as well as raise it, unlike SpawnReadyBlock, which only raises it.
    highestNumber = n;
    if (Menu_X2Blocks* menu = Menu()) menu->SetHighestNumber(n, GetColorIndexByNumber(n), themeSO.get());
}

Menu_X2Blocks* GameController_X2Block::Menu() const {
    // Gives null when there is no menu or it is of another type, so callers test the result.
    return dynamic_cast<Menu_X2Blocks*>(design.menuPopup.Get());
}

void GameController_X2Block::ShowMenu() {
    // A lesson's board holds blocks the player never made: the menu shows the least block then.
    if (!InTutorial())
        UpdateHighestNumberInMenu();
    else if (Menu_X2Blocks* menu = Menu())
        menu->SetHighestNumber(2, GetColorIndexByNumber(2), themeSO.get());
    BaseGameController<GameState_X2Block>::ShowMenu();
}

// Meant to be called once per new block: a second subscription would report each click twice.
void GameController_X2Block::WireClicks(X2Block* block) {
    Ref<GameController_X2Block> self(this);
    block->OnPointerClickEvent.Subscribe([self](Block* clicked) {
        if (self) self->OnClickHighlightedTarget(clicked);
    });
}

// Moves only the visible object. The anchor is the field's lower left corner, from which cell
// positions are measured; entering the block in `field` is left to the caller.
void GameController_X2Block::PlaceInField(X2Block* block, Cell cell) {
    RectTransform& t = block->transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.sizeDelta = GetBlockSize();
    t.anchoredPosition = GetBlockAnchoredPosition({float(cell.x), float(cell.y)});
    if (block->coordinateText)
        block->coordinateText->text = std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// Returns the block without storing it, so the caller must put it into `field`, or Numbers will
// not count it. The result is null when the template or the field is missing, or the template
// carries no X2Block.
X2Block* GameController_X2Block::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform) return nullptr;
    GameObject* go = ::Instantiate(*brickTemplate->gameObject(), fieldTransform.Get());
    auto* block = go->GetComponent<X2Block>();
    if (!block) {
        ::Destroy(go);
        // The instance was destroyed just before, so a failed spawn leaves no stray object on the
        // field.
        return nullptr;
    }
    ++blockSpawnCount;
    PlaceInField(block, cell);
    block->SetNumber(number);
    block->SetColorIndex(GetColorIndexByNumber(number));
    block->UpdateColors(themeSO.get());
    // The tap strip underneath takes the touches; bricks only catch them while a booster aims.
    if (block->image) block->image->raycastTarget = false;
    WireClicks(block);
    return block;
}

void GameController_X2Block::SpawnBlocks(const FieldPresetSO& preset) {
    for (const NumberBlockPreset& entry : preset.numberBlocks) {
        const Cell c = entry.coordinate;
        if (!field.InBounds(c) || !X2BlockRules::IsBlockNumber(entry.number)) continue;
        // The old brick goes before its reference is overwritten. When a preset names a cell
        // twice, the later entry therefore wins.
        if (NumberedBrick* old = field.at(c).Get()) ::Destroy(old->gameObject());
        field.at(c) = SpawnBlock(c, entry.number);
    }
}

// Only the exact text "Ready" fills the launcher; any other type becomes the preview. The caller
// must have removed or handed over the block that the reference held.
void GameController_X2Block::SpawnReadyBlock(const std::string& type, int64_t number) {
    if (!brickTemplate || !readyBlockParent) return;
    GameObject* go = ::Instantiate(*brickTemplate->gameObject(), readyBlockParent.Get());
    auto* block = go->GetComponent<X2Block>();
    if (!block) {
        ::Destroy(go);
        return;
    }
    ++blockSpawnCount;
    // It joins the field when launched, where the tap strip underneath must keep taking the touches.
    if (block->image) block->image->raycastTarget = false;
    WireClicks(block);
    block->SetNumber(number);
    block->SetColorIndex(GetColorIndexByNumber(number));
    block->UpdateColors(themeSO.get());
    RectTransform& t = block->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.sizeDelta = GetBlockSize();
    // Launcher numbers count towards the highest as well, until UpdateHighestNumberInMenu counts
    // the field again.
    if (number > highestNumber) highestNumber = number;
    if (type == "Ready") {
        readyBlock = block;
        t.anchoredPosition = {0, 0};
        isReadyBlockAvailable = true;
        return;
    }
    nextBlock = block;
    t.anchoredPosition = nextBlockPosition;
    // The preview grows from nothing to half size, while a ready block appears at full size at
    // once.
    t.localScale = {0, 0, 1};
    block->StartCoroutine(Helper::DoLocalScale(&t, {0.5f, 0.5f, 1}, 0.1f));
}

bool GameController_X2Block::IsNoSpaceLeft() const {
    // Stays empty when the launcher has no block, which the rules can tell apart from any number.
    std::optional<int64_t> ready;
    if (readyBlock) ready = readyBlock->Number();
    return X2BlockRules::IsNoSpaceLeft(Numbers(), ready);
}
