#include "games/hexamerge/GameControllerHexagonal.h"

#include <cmath>

#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "shell/GameManager.h"

namespace {
// The previews are built at full hex size; it is their holder that is shrunk to half.
constexpr float kNextBlocksScale = 0.5f;
constexpr float kNextBlocksGrowTime = 0.15f;
}  // namespace

// Only settings are copied. The cell blocks and previews belong to the board that made them, so a
// copy builds its own.
GameControllerHexagonal::GameControllerHexagonal(const GameControllerHexagonal& o)
    : BaseGameController<GameState>(o),
      blocksToMerge(o.blocksToMerge),
      nextBlocksCount(o.nextBlocksCount),
      emptyBlockTemplate(o.emptyBlockTemplate),
      nextBlocksParent(o.nextBlocksParent),
      nextBlocksSpacing(o.nextBlocksSpacing) {}

void GameControllerHexagonal::Awake() {
    if (!instance_) instance_ = this;
    BaseGameController<GameState>::Awake();
    if (GameManager* manager = GameManager::Instance()) manager->HideMainMenu();
}

void GameControllerHexagonal::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    // A move cut short by leaving the board is taken back: the stored board is still the one
    // before it, and its snapshot must not stay behind as an undo to the same position.
    if (turnRunning && !turnSaved && gameState) gameState->UndoGameState();
    turnRunning = false;
}

void GameControllerHexagonal::BuildBoard() {
    BaseGameController<GameState>::BuildBoard();
    // The grid needs its size first, since SpawnEmptyBlock refuses cells outside it.
    emptyBlocks = Grid<Ref<Block>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBlock({x, y});
}

// A pending tutorial lays out its own board and previews.
void GameControllerHexagonal::PrepareStart() {
    isAnimating = false;
    isProcessingBooster = false;
    turnRunning = false;
    turnSaved = false;
    DropSelection();
    DestroyNextBlocks();
}

void GameControllerHexagonal::DealNewGame() {
    SpawnStartingBlocks();
    SpawnNextBlocks(nullptr);
}

bool GameControllerHexagonal::LoadGame() {
    if (!gameState) return false;
    if (!ForEachSavedBrick(gameState->GetField(), [this](Cell c, int64_t n) { SpawnBlock(c, n); }))
        return false;
    const std::vector<int64_t> next = gameState->GetNextBricks();
    SpawnNextBlocks(&next);
    if (IsEmptyField()) SpawnBlocksFromNextBlocks(Guard([this] { SaveGame(); }));
    return true;
}

// Cells empty or blocks, in the state and each undo snapshot; the upcoming blocks blocks too.
bool GameControllerHexagonal::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    auto cell = [](int64_t n) { return n == 0 || HexaMergeRules::IsBlockNumber(n); };
    if (!SavedStateCheck::Boards(*gameState, bricksCount, cell, why)) return false;
    if (!SavedStateCheck::Values(gameState->GetNextBricks(), HexaMergeRules::IsBlockNumber, "nextBricks",
                                 why))
        return false;
    const SaveStack& saves = gameState->FieldSaves();
    saves.SetReadBackCheck("nextBricks", [](const GameSave& save, std::string* why) {
        return SavedStateCheck::Values(save.nextBricks, HexaMergeRules::IsBlockNumber,
                                       "an undo snapshot's nextBricks", why);
    });
    for (size_t i = saves.StoredCount(); i < saves.size(); ++i)
        if (!SavedStateCheck::Values(saves[i].nextBricks, HexaMergeRules::IsBlockNumber,
                                     "fieldSaves[" + std::to_string(i) + "].nextBricks", why))
            return false;
    return true;
}

void GameControllerHexagonal::WriteState() {
    gameState->SetField(FieldNumbers());
    gameState->SetNextBricks(NextNumbers());
}

void GameControllerHexagonal::ResetBoard() {
    // The selection is let go while its bricks still exist.
    DropSelection();
    ClearField();
    DestroyNextBlocks();
}

void GameControllerHexagonal::ClearField() {
    BaseGameController<GameState>::ClearField();
    if (!fieldTransform) return;
    // Sweeps up numbered bricks that are under the field but no longer in the grid. Children
    // without a NumberedBrick stay.
    for (const auto& child : fieldTransform->children())
        if (child->GetComponent<NumberedBrick>()) ::Destroy(child.get());
}

Vec2 GameControllerHexagonal::GetBlockAnchoredPosition(Vec2 coords) const {
    if (!fieldTransform || bricksCount.x <= 0 || bricksCount.y <= 0) return {0, 0};
    const Vec2 size = fieldTransform->transform().Size();
    const float w = size.x / float(bricksCount.x);
    // The extra half row leaves room for the raised odd columns. A 600 x 550 board of 5 x 5 cells
    // gives w = 120 and h = 100; with a centred pivot, cell (0, 2) lies at (60, 250) and cell (1,
    // 2) at (180, 300).
    const float h = size.y / (float(bricksCount.y) + 0.5f);
    const Vec2 pivot = brickTemplate ? brickTemplate->transform().pivot : Vec2{0.5f, 0.5f};
    const bool odd = int64_t(std::nearbyint(coords.x)) % 2 != 0;
    return {coords.x * w + w * pivot.x, h * coords.y + h * pivot.y + (odd ? h * 0.5f : 0)};
}

Vec2 GameControllerHexagonal::GetHexSize() const {
    if (!fieldTransform || bricksCount.x <= 0 || bricksCount.y <= 0) return {0, 0};
    const Vec2 size = fieldTransform->transform().Size();
    // A hexagon is wider than its column, as neighbouring columns interlock: with columns 120
    // apart it is 160 wide and overlaps the next by 40.
    return {size.x / float(bricksCount.x) * 4.f / 3.f, size.y / (float(bricksCount.y) + 0.5f)};
}

std::vector<Cell> GameControllerHexagonal::GetAdjacentCoords(Cell coords) const {
    return HexaMergeRules::Neighbours(coords, field.Width(), field.Height());
}

std::vector<Cell> GameControllerHexagonal::GetAdjacentAreaCoords(Cell coords) const {
    return GetAdjacentCoords(coords);
}

Cell GameControllerHexagonal::GetCoords(const Block* block) const {
    // INT32_MIN in both coordinates means no cell, so check the result against the board before
    // indexing with it.
    if (!block) return {INT32_MIN, INT32_MIN};
    // Both grids are searched, so the block of an empty cell is found as well as a brick.
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (field(x, y).Get() == block ||
                (emptyBlocks.InBounds(x, y) && emptyBlocks(x, y).Get() == block))
                return {x, y};
    if (!fieldTransform) return {INT32_MIN, INT32_MIN};
    // Anything else: the cell whose centre is nearest, in the board's own units.
    const RectTransform& board = fieldTransform->transform();
    const Rect r = board.LocalRect();
    const Vec2 local = board.WorldToLocal().Apply(block->transform().WorldPosition());
    // Local coordinates start at the board's pivot; taking off the rect's corner measures from the
    // bottom left, as CellPosition does.
    const Vec2 p{local.x - r.x, local.y - r.y};
    Cell best{INT32_MIN, INT32_MIN};
    float bestDistance = 0;
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            const Vec2 d = CellPosition({x, y}) - p;
            const float distance = d.x * d.x + d.y * d.y;
            // Squared distances are enough for comparing. The first cell is taken unconditionally,
            // and on a tie the earlier one stays.
            if (best.x != INT32_MIN && distance >= bestDistance) continue;
            best = {x, y};
            bestDistance = distance;
        }
    return best;
}

// By identity first: a block that is still travelling belongs to its cell.
Cell GameControllerHexagonal::CellOf(const Block* block) const {
    return GetCoords(block);
}

void GameControllerHexagonal::SpawnStartingBlocks() {
    for (const auto& [cell, number] : HexaMergeRules::StartingBlocks(field.Width(), field.Height()))
        SpawnBlock(cell, number);
}

void GameControllerHexagonal::SpawnStartingBlocks(const FieldPresetSO& preset) {
    // Entries off the board, on a taken cell or without a positive number are skipped, so of two
    // entries for one cell the first wins.
    for (const NumberBlockPreset& block : preset.numberBlocks)
        if (field.InBounds(block.coordinate) && !field.at(block.coordinate) && block.number > 0)
            SpawnBlock(block.coordinate, block.number);
    DestroyNextBlocks();
    // No list is given, so the previews get random numbers.
    SpawnNextBlocks(nullptr);
}

void GameControllerHexagonal::PlaceBrick(NumberedBrick& brick, int64_t number) {
    RectTransform& t = brick.transform();
    t.sizeDelta = GetHexSize();
    brick.SetNumber(number);
    brick.SetColorIndex(GetColorIndex(number));
    brick.UpdateColors(themeSO.get());
}

NumberedBrick* GameControllerHexagonal::SpawnBlock(Cell cell, int64_t number) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(cell)) return nullptr;
    GameObject* go = Instantiate(*brickTemplate->gameObject(), fieldTransform.Get());
    auto* brick = go->GetComponent<NumberedBrick>();
    RectTransform& t = go->transform();
    // Anchored to the bottom-left corner, which is where GetBlockAnchoredPosition measures from.
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = CellPosition(cell);
    PlaceBrick(*brick, number);
    // Replaces the cell's entry without destroying a brick that was there, so the cell should be
    // empty beforehand.
    field.at(cell) = brick;
    // The handler holds a reference that it tests, not a bare `this`, as a tap could come after
    // the controller is gone.
    Ref<GameControllerHexagonal> self(this);
    brick->OnPointerClickEvent.Subscribe([self](Block* b) {
        if (self) self->NumberBlock_OnPointerClick(b);
    });
    return brick;
}

Block* GameControllerHexagonal::SpawnEmptyBlock(Cell cell) {
    if (!emptyBlockTemplate || !fieldTransform || !emptyBlocks.InBounds(cell)) return nullptr;
    GameObject* go = Instantiate(*emptyBlockTemplate->gameObject(), fieldTransform.Get());
    go->name = "Cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
    RectTransform& t = go->transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = CellPosition(cell);
    t.sizeDelta = GetHexSize();
    auto* block = go->GetComponent<Block>();
    emptyBlocks.at(cell) = block;
    Ref<GameControllerHexagonal> self(this);
    // The cell is captured along with the handler, so a tap needs no search; these blocks keep
    // their cell.
    block->OnPointerClickEvent.Subscribe([self, cell](Block* b) {
        if (self) self->Block_OnPointerClick(b, cell);
    });
    return block;
}

Block* GameControllerHexagonal::EmptyBlockAt(Cell cell) const {
    return emptyBlocks.InBounds(cell) ? emptyBlocks.at(cell).Get() : nullptr;
}

void GameControllerHexagonal::SpawnNextBlocks(const std::vector<int64_t>* values) {
    DestroyNextBlocks();
    // A negative count is treated as 0. The slots exist, empty, even if the holder or template is
    // missing and nothing can be shown.
    nextBricks.assign(size_t(std::max(nextBlocksCount, 0)), Ref<NumberedBrick>());
    GameObject* holder = nextBlocksParent.Get();
    if (!holder || !brickTemplate) return;
    const Vec2 size = GetHexSize();
    const float step = size.x * nextBlocksSpacing;
    for (size_t i = 0; i < nextBricks.size(); ++i) {
        // A missing or non-positive value is drawn at random: with three slots and a saved list of
        // two, only the third is new.
        const int64_t number =
            values && i < values->size() && (*values)[i] > 0 ? (*values)[i] : GetRandomNumber();
        GameObject* go = Instantiate(*brickTemplate->gameObject(), holder);
        RectTransform& t = go->transform();
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        // Centres the row on the holder: with a step of 100, three previews stand at -100, 0 and
        // 100, two at -50 and 50.
        t.anchoredPosition = {(float(i) - float(nextBricks.size() - 1) / 2) * step, 0};
        auto* brick = go->GetComponent<NumberedBrick>();
        PlaceBrick(*brick, number);
        // Shown, not played: a tap on a preview does nothing.
        if (brick->image) brick->image->raycastTarget = false;
        nextBricks[i] = brick;
    }
    RectTransform& h = holder->transform();
    // A growth still running from the previous set would go on writing the scale against the new
    // one.
    Tweens::Kill(holder);
    h.localScale = {0, 0, 1};
    DOScale(h, Vec3{kNextBlocksScale, kNextBlocksScale, 1}, kNextBlocksGrowTime).SetEase(Ease::OutBack);
}

void GameControllerHexagonal::DestroyNextBlocks() {
    for (const Ref<NumberedBrick>& brick : nextBricks)
        if (brick) ::Destroy(brick->gameObject());
    // Emptied at once, so that NextNumbers can't report previews that are on their way out.
    nextBricks.clear();
}

HexaMergeRules::Numbers GameControllerHexagonal::Numbers() const {
    HexaMergeRules::Numbers numbers(field.Width(), field.Height());
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (const NumberedBrick* brick = field(x, y).Get()) numbers(x, y) = brick->Number();
    return numbers;
}

std::vector<int64_t> GameControllerHexagonal::NextNumbers() const {
    std::vector<int64_t> numbers;
    // Lost previews are left out, so the list can be shorter than nextBlocksCount; SpawnNextBlocks
    // fills the rest when it is loaded.
    for (const Ref<NumberedBrick>& brick : nextBricks)
        if (brick && !brick->IsDestroyed()) numbers.push_back(brick->Number());
    return numbers;
}
