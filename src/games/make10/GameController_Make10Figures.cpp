// The tray and the board of Make10: background cells, bricks and sum counters, dealing and
// building the numbered bars, the drag shade and the drop.
#include "board/Helper.h"
#include "boosters/BoosterExecution.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "games/make10/FiguresMake10.h"
#include "games/make10/GameController_Make10.h"

namespace {
constexpr float kFigureGrowTime = 0.15f;
}  // namespace

void GameController_Make10::SpawnEmptyBlock(Cell coords) {
    if (!emptyBrickTemplate || !fieldTransform || !emptyBlocks.InBounds(coords)) return;
    GameObject* go = InstantiateInCell(*emptyBrickTemplate->gameObject(), coords);
    // Placed first among its siblings so that it lies beneath the bricks.
    go->SetAsFirstSibling();
    auto* cell = go->GetComponent<Block>();
    go->name = "Cell " + std::to_string(coords.x) + ',' + std::to_string(coords.y);
    BoosterExecution::RouteTaps(*this, *cell);
    emptyBlocks.at(coords) = cell;
}

// `index` is the number shown on the brick, and the colour index is one less: a 10 takes colour 9.
// The cell should be empty, since its grid reference is simply replaced. Returns null and changes
// nothing when the template or field is not set or the cell is off the board.
NumberedBrick* GameController_Make10::SpawnBlock(Cell coords, int64_t index) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(coords)) return nullptr;
    GameObject* go = InstantiateInCell(*brickTemplate->gameObject(), coords);
    auto* brick = go->GetComponent<NumberedBrick>();
    brick->SetNumber(index);
    brick->SetColorIndex(GetColorIndex(index));
    brick->UpdateColors(themeSO.get());
    BoosterExecution::RouteTaps(*this, *brick);
    field.at(coords) = brick;
    return brick;
}

NumberCounter* GameController_Make10::SpawnCounter(const std::string& counterName, Vec2 position) {
    if (!numberCounterTemplate || !numbersParent) return nullptr;
    GameObject* go = Instantiate(*numberCounterTemplate->gameObject(), numbersParent.Get());
    go->name = counterName;
    go->SetActive(true);
    RectTransform& t = go->transform();
    // Anchored to the parent's lower-left corner, so `position` is measured from there, as for the
    // bricks in PlaceBlocks.
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = position;
    return go->GetComponent<NumberCounter>();
}

// Counters stand half a cell outside the board. With cells of 100 by 100 and 8 columns, `width` is
// 800, the row counters are at x = 850 and the column counters at y = -50.
void GameController_Make10::SpawnBorderNumbers() {
    const Vec2 cell = GetBlockSize();
    const float width = cell.x * float(bricksCount.x);
    columnNumbers.clear();
    rawNumbers.clear();
    for (int x = 0; x < bricksCount.x; ++x)
        columnNumbers.emplace_back(
            SpawnCounter("ColumnSum" + std::to_string(x), {CellPosition({x, 0}).x, -0.5f * cell.y}));
    for (int y = 0; y < bricksCount.y; ++y)
        rawNumbers.emplace_back(
            SpawnCounter("RowSum" + std::to_string(y), {width + 0.5f * cell.x, CellPosition({0, y}).y}));
}

void GameController_Make10::SpawnFigures() {
    for (size_t i = 0; i < figureControllers.size(); ++i) {
        FigureController* figure = figureControllers[i].Get();
        // Only empty slots are filled, so after a drop the bars still waiting in the tray stay as
        // they are.
        if (!figure || !figure->blocks.empty()) continue;
        const int index = RulesRandom::Range(0, FiguresMake10::Count());
        const float rotation = float(RulesRandom::Range(0, 4) * 90);
        SpawnFigure(int(i), index, rotation);
        // The blocks hold only their numbers, so the catalogue index and rotation are kept beside
        // them; BuildSlot needs all three to build the bar again.
        if (i < figuresArray.size()) figuresArray[i] = index;
        if (i < figureRotationsArray.size()) figureRotationsArray[i] = rotation;
    }
    UpdateCounters();
}

void GameController_Make10::SpawnFigure(int slot, int figureIndex, float rotation,
                                        const std::vector<int>& indexes) {
    // Leaves before the tray is touched, so a bad index changes nothing in the slot.
    if (!FiguresMake10::IsValidIndex(figureIndex) || !brickTemplate) return;
    const int rows = FiguresMake10::Rows(figureIndex), columns = FiguresMake10::Columns(figureIndex);
    // Shared by all blocks of the bar, so a draw can take the numbers already on it into account.
    Make10Rules::FigureNumbers numbers(rows, columns, Limits());
    size_t blocks = 0;
    figureTray.Build(
        slot, *brickTemplate, rows, columns,
        [figureIndex](int i, int j) { return FiguresMake10::HasBlock(figureIndex, i, j); },
        [&](NumberedBrick& brick, int i, int j) {
            // Counted up before use, so it is one ahead of the position in `indexes`. With
            // `indexes` {4} on a three-block bar, the first block reads indexes[0] and gets 4; the
            // second has `blocks` at 2, beyond the list, and is drawn, as is the third.
            ++blocks;
            // A given number that could not be on a brick (a damaged save) is drawn instead.
            int number = 0;
            if (indexes.size() >= blocks && indexes[blocks - 1] >= 1 && indexes[blocks - 1] <= maxNumber) {
                number = indexes[blocks - 1];
                // A given number is recorded as well, or the draws for later blocks would not know
                // of it.
                numbers.Record(i, j, number);
            } else {
                number = numbers.Draw(i, j);
            }
            brick.SetNumber(number);
            brick.SetColorIndex(GetColorIndex(number));
            brick.UpdateColors(themeSO.get());
        },
        rotation, kFigureGrowTime);
}

void GameController_Make10::SpawnFigure(int slot, const FigureMake10SO& figure) {
    SpawnFigure(slot, figure.figureIndex, figure.rotation, figure.figureState.State);
    // The call above may return without building, so the slot is looked at again before its index
    // and rotation are stored.
    if (slot < 0 || slot >= int(figureControllers.size()) || figureControllers[size_t(slot)]->blocks.empty())
        return;
    if (size_t(slot) < figuresArray.size()) figuresArray[size_t(slot)] = figure.figureIndex;
    if (size_t(slot) < figureRotationsArray.size()) figureRotationsArray[size_t(slot)] = figure.rotation;
}

void GameController_Make10::FigureController_OnPointerDownEvent(FigureController*) {
    PlaySound(SoundId::Click);
}

void GameController_Make10::Update() {
    if (FigureController* held = figureTray.Held(); held && !held->blocks.empty()) RefreshPreview(*held);
}

void GameController_Make10::FigureController_OnPointerDragEvent(FigureController* figure) {
    if (figure) RefreshPreview(*figure);
}

void GameController_Make10::ClearCellHighlights() {
    for (int x = 0; x < emptyBlocks.Width(); ++x)
        for (int y = 0; y < emptyBlocks.Height(); ++y)
            if (Block* cell = emptyBlocks(x, y).Get()) cell->Highlight(false);
    previewCells.clear();
}

// Called both on drag and from Update, since a held figure can move without a drag event. Cells
// are shaded only when the blocks resolve to cells and the lesson gate allows them; otherwise the
// empty list removes the old shade.
void GameController_Make10::RefreshPreview(FigureController& figure) {
    FigureTray::SyncPosition(figure);
    std::vector<Cell> cells;
    if (!TryGetCoords(figure.blocks, cells) || !lessonGate.Allows(cells)) cells.clear();
    // Most useful on a still figure: the same cells as last time mean no highlight has to change.
    if (cells == previewCells) return;
    ClearCellHighlights();
    for (Cell c : cells)
        if (Block* cell = emptyBlocks.at(c).Get()) cell->Highlight(true);
    previewCells = cells;
}

void GameController_Make10::FigureController_OnPointerUpEvent(FigureController* figure) {
    // Done before the checks, so the shade goes away even when the drop is refused.
    ClearCellHighlights();
    if (!figure) return;
    std::vector<Cell> cells;
    if (!figureTray.ValidateDrop(*figure, cells)) return;
    // A chain or a booster's action is still resolving: the figure glides back without a word.
    if (isAnimating || isProcessingBooster) return;
    // Has to come before PlaceBlocks, while the grid and the tray still show the position before
    // the drop.
    RecordDrop(*figure, cells);
    OnFigurePointerUp.Invoke();
    const std::vector<Ref<NumberedBrick>> placed = PlaceBlocks(*figure, cells);
    UpdateCounters();
    PlaySound(SoundId::Landing);
    // The bricks now hang under the field and are in the grid, so the slot can let go of them.
    figureTray.Empty(*figure);
    // FinishDrop runs only when no line is left: each merge leads back to CheckLines, which passes
    // the callback along until the chain ends.
    CheckLines(placed, Guard([this] { FinishDrop(); }));
}

// Moves the tray's own bricks to the board instead of making new ones; blocks[i] goes to cells[i],
// so both lists must be in the same order.
std::vector<Ref<NumberedBrick>> GameController_Make10::PlaceBlocks(FigureController& figure,
                                                                   const std::vector<Cell>& cells) {
    std::vector<Ref<NumberedBrick>> placed;
    for (size_t i = 0; i < figure.blocks.size() && i < cells.size(); ++i) {
        auto* brick = dynamic_cast<NumberedBrick*>(figure.blocks[i].Get());
        if (!brick) continue;
        RectTransform& t = brick->transform();
        // The turn of the bar is already expressed in `cells`, so the brick itself is set upright.
        t.localRotation = 0;
        brick->gameObject()->SetParent(fieldTransform.Get());
        t.anchorMin = t.anchorMax = {0, 0};
        t.sizeDelta = GetBlockSize();
        t.localScale = {1, 1, 1};
        t.anchoredPosition = CellPosition(cells[i]);
        field.at(cells[i]) = brick;
        BoosterExecution::RouteTaps(*this, *brick);
        brick->DoLandingAnimation(nullptr);
        placed.emplace_back(brick);
        // Paid per brick placed, so a three-block bar earns 3 points before any merge.
        gameState->AddScore(1);
    }
    return placed;
}

void GameController_Make10::FinishDrop() {
    if (IsTutorialPending()) return;
    // Refilled before saving, so the save holds the new bar, and before the game-over check, which
    // has to judge the full tray.
    SpawnFigures();
    SaveGame();
    CheckGameOver();
}
