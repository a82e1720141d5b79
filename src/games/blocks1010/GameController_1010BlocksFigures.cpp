// The tray and the board of Blocks1010: cells and bricks, dealing and building figures, the drag
// preview, the drop, and clearing full lines.
#include <memory>

#include "board/Helper.h"
#include "board/ThemeSO.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "games/blocks1010/Figures1010.h"
#include "games/blocks1010/GameController_1010Blocks.h"
#include "vfx/VfxManager.h"

namespace {
constexpr float kDropPause = 0.1f;
constexpr float kDragAlpha = 0.6f;
constexpr float kClearDelay = 0.22f;
constexpr float kClearStep = 0.01f;
constexpr float kSpawnScaleTime = 0.25f;
constexpr float kBrickAppearTime = 0.3f;
}  // namespace

void GameController_1010Blocks::SpawnEmptyBlock(Cell coords) {
    if (!emptyBrickTemplate || !fieldTransform || !emptyBlocks.InBounds(coords)) return;
    GameObject* go = InstantiateInCell(*emptyBrickTemplate->gameObject(), coords);
    // First among its siblings, so the bricks added later come after the background cell.
    go->SetAsFirstSibling();
    auto* cell = go->GetComponent<NumberedBrick>();
    std::string xy = std::to_string(coords.x);
    xy += ',';
    xy += std::to_string(coords.y);
    go->name = "Cell " + xy;
    if (cell->coordinateText) cell->coordinateText->text = '(' + xy + ')';
    // The click handler holds a Ref and tests it, so a click that comes after the controller is
    // gone does nothing.
    Ref<GameController_1010Blocks> self(this);
    cell->OnPointerClickEvent.Subscribe([self](Block* b) {
        if (self) self->OnClickHighlightedTarget(b);
    });
    emptyBlocks.at(coords) = cell;
}

// Puts a new brick on the board, with `index` as both its number and its colour. The field holds
// it at once, so the cell is taken while the brick is still growing from scale zero. Returns null
// when the template or the field transform is missing or the cell is off the board.
NumberedBrick* GameController_1010Blocks::SpawnBlock(Cell coords, int64_t index) {
    if (!brickTemplate || !fieldTransform || !field.InBounds(coords)) return nullptr;
    GameObject* go = InstantiateInCell(*brickTemplate->gameObject(), coords);
    auto* brick = go->GetComponent<NumberedBrick>();
    RectTransform& t = go->transform();
    t.localScale = {0, 0, 1};
    DOScale(t, 1.f, kBrickAppearTime);
    brick->SetNumber(index);
    brick->SetColorIndex(int32_t(index));
    brick->UpdateColors(themeSO.get());
    Ref<GameController_1010Blocks> self(this);
    brick->OnPointerClickEvent.Subscribe([self](Block* b) {
        if (self) self->OnClickHighlightedTarget(b);
    });
    field.at(coords) = brick;
    return brick;
}

int GameController_1010Blocks::GetRandomNumber() const {
    // Without a theme the count is 0, for which DrawColor gives 1.
    return Blocks1010Rules::DrawColor(themeSO ? int(themeSO->blockColors.size()) : 0);
}

// Deals only to slots whose figure has no blocks, so after a drop the other figures stay. Both
// tray vectors need an entry for each slot beforehand, since they are written by index and not
// grown here.
void GameController_1010Blocks::SpawnFigures() {
    for (size_t i = 0; i < figureControllers.size(); ++i) {
        FigureController* figure = figureControllers[i].Get();
        if (!figure || !figure->blocks.empty()) continue;
        const int index = Blocks1010Rules::DrawFigureIndex(currentFigures);
        const float rotation = Blocks1010Rules::DrawRotation();
        const int color = GetRandomNumber();
        SpawnFigure(int(i), index, rotation, color);
        // Recorded before the next slot is dealt, so that slot's draw avoids this shape.
        currentFigures[i] = index;
        currentFigureRotations[i] = rotation;
    }
}

// Random deals and BuildSlot both come through here. An index off the catalogue returns before
// Build, leaving the slot as it was.
void GameController_1010Blocks::SpawnFigure(int slot, int figureIndex, float figureRotation, int colorIndex) {
    if (!Figures1010::IsValidIndex(figureIndex) || !brickTemplate) return;
    figureTray.Build(
        slot, *brickTemplate, Figures1010::Rows(figureIndex), Figures1010::Columns(figureIndex),
        [figureIndex](int i, int j) { return Figures1010::HasBlock(figureIndex, i, j); },
        [this, colorIndex](NumberedBrick& brick, int, int) {
            brick.SetNumber(colorIndex);
            // SlotValue reads the figure's colour back from its first block's colour index.
            brick.SetColorIndex(colorIndex);
            brick.UpdateColors(themeSO.get());
        },
        figureRotation, kSpawnScaleTime);
}

void GameController_1010Blocks::FigureController_OnPointerDownEvent(FigureController* figure) {
    PlaySound(SoundId::Click);
    SetSeeThrough(figure, true);
}

// Under a finger the figure covers the very cells it would take: while dragged it is drawn a
// little see-through, so the shaded landing and the lines it would clear stay in sight.
void GameController_1010Blocks::SetSeeThrough(FigureController* figure, bool seeThrough) {
    if (!figure) return;
    auto* group = figure->GetComponent<CanvasGroup>();
    // The group is added on first use and found again on later drags.
    if (!group) group = figure->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = seeThrough ? kDragAlpha : 1;
}

// Asks for an unforced refresh, so a held figure whose landing has not changed costs no
// repainting.
void GameController_1010Blocks::Update() {
    if (FigureController* held = figureTray.Held(); held && !held->blocks.empty())
        RefreshPreview(*held, false);
}

void GameController_1010Blocks::ClearCellHighlights() {
    for (int x = 0; x < emptyBlocks.Width(); ++x)
        for (int y = 0; y < emptyBlocks.Height(); ++y)
            if (NumberedBrick* cell = emptyBlocks(x, y).Get())
                cell->Highlight(false, cell->originalColor, true);
}

void GameController_1010Blocks::ClearBrickHighlights() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (NumberedBrick* brick = field(x, y).Get())
                brick->Highlight(false, brick->originalColor, false);
}

void GameController_1010Blocks::FigureController_OnPointerDragEvent(FigureController* figure) {
    if (figure) RefreshPreview(*figure, true);
}

// Finds the cells the figure would take, shades them and lights the lines they would complete. The
// last result is remembered so that an unforced call can stop early; drag events force a repaint.
void GameController_1010Blocks::RefreshPreview(FigureController& f, bool force) {
    FigureController* figure = &f;
    FigureTray::SyncPosition(*figure);
    std::vector<Cell> cells;
    // A landing the lesson gate refuses is treated as no landing, so nothing is shaded for it.
    const bool found = TryGetCoords(figure->blocks, cells) && lessonGate.Allows(cells);
    if (!force && found == previewShown_ && cells == previewCells_) return;
    previewShown_ = found;
    previewCells_ = cells;
    // The old shading goes first, or cells of the previous landing would stay dark.
    ClearCellHighlights();
    if (!found) {
        ClearBrickHighlights();
        return;
    }
    const Color shade = Helper::ChangeHSVColor(figure->blocks[0]->originalColor, 0, 0, -0.45f);
    for (Cell c : cells)
        if (NumberedBrick* cell = emptyBlocks.at(c).Get()) cell->Highlight(true, shade, true);
    HighlightMatchingBlocks(cells, figure->blocks);
}

// Lights only bricks already on the board. If a row holds seven bricks and the figure would fill
// the other three cells, the line lists ten cells but seven light up, because the field has no
// brick yet in the figure's cells.
void GameController_1010Blocks::HighlightMatchingBlocks(const std::vector<Cell>& nextPlacedBlockCoordsList,
                                                        const std::vector<Ref<Block>>& draggingBlocks) {
    ClearBrickHighlights();
    if (draggingBlocks.empty() || !draggingBlocks[0]) return;
    const Color color = draggingBlocks[0]->originalColor;
    const auto lines = Blocks1010Rules::LinesCompletedWith(Occupancy(), nextPlacedBlockCoordsList);
    for (Cell c : lines.cells)
        if (NumberedBrick* brick = field.at(c).Get()) brick->Highlight(true, color, false);
}

// Ends a drag. An invalid drop only removes the highlights; a valid one is recorded, moved onto
// the board and resolved after a short pause, in that order.
void GameController_1010Blocks::FigureController_OnPointerUpEvent(FigureController* figure) {
    // Forgetting the last preview makes the next drag repaint even if it finds the same landing.
    previewShown_ = false;
    previewCells_.clear();
    if (!figure) return;
    SetSeeThrough(figure, false);
    ClearCellHighlights();
    std::vector<Cell> cells;
    if (!figureTray.ValidateDrop(*figure, cells)) {
        ClearBrickHighlights();
        return;
    }
    // Recorded while the figure is still in its slot and its cells are still free.
    RecordDrop(*figure, cells);
    PlaySound(SoundId::Landing);
    OnFigurePointerUp.Invoke();
    // Read before the slot is emptied; the reward effect needs it later.
    const Vec2 dropPosition = figure->transform().WorldPosition();
    PlaceBlocks(*figure, cells);
    figureTray.Empty(*figure);
    // Blocks further pick-ups through CanPickUp until FinishDrop lowers it again.
    ++pendingDrops;
    Helper::DelayedCall(this, kDropPause, Guard([this, dropPosition] { ResolveDrop(dropPosition); }));
}

// Moves the figure's own bricks onto the board instead of spawning new ones. Block i goes to
// cells[i], so both lists must be in the same order.
void GameController_1010Blocks::PlaceBlocks(FigureController& figure, const std::vector<Cell>& cells) {
    Ref<GameController_1010Blocks> self(this);
    for (size_t i = 0; i < figure.blocks.size(); ++i) {
        auto* brick = dynamic_cast<NumberedBrick*>(figure.blocks[i].Get());
        if (!brick) continue;
        RectTransform& t = brick->transform();
        t.localRotation = 0;
        brick->gameObject()->SetParent(fieldTransform.Get());
        // The brick was laid out for the tray, so anchors, size, scale and position are all set
        // anew, measured from the board's lower left corner.
        t.anchorMin = t.anchorMax = {0, 0};
        t.sizeDelta = GetBlockSize();
        t.localScale = {1, 1, 1};
        t.anchoredPosition = GetBlockAnchoredPosition({float(cells[i].x), float(cells[i].y)});
        field.at(cells[i]) = brick;
        // SpawnFigure gives tray bricks no click handler; a brick becomes a booster target here,
        // as it joins the board.
        brick->OnPointerClickEvent.Subscribe([self](Block* b) {
            if (self) self->OnClickHighlightedTarget(b);
        });
        brick->DoLandingAnimation(nullptr);
    }
}

std::vector<Cell> GameController_1010Blocks::GetBlocksInMatchedLines(int& totalLines) const {
    auto lines = Blocks1010Rules::FullLines(Occupancy());
    totalLines = lines.count;
    // The list is a member of a local, so without the move it would be copied.
    return std::move(lines.cells);
}

// With no full line the drop finishes at once; otherwise FinishDrop waits for the clearing
// animations to end.
void GameController_1010Blocks::ResolveDrop(Vec2 dropPosition) {
    ClearBrickHighlights();
    int lines = 0;
    std::vector<Cell> cells = GetBlocksInMatchedLines(lines);
    if (cells.empty()) {
        FinishDrop(0, dropPosition);
        return;
    }
    StartCoroutine(DestroyMatchedLines(
        std::move(cells), Guard([this, lines, dropPosition] { FinishDrop(lines, dropPosition); })));
}

void GameController_1010Blocks::FinishDrop(int lines, Vec2 dropPosition) {
    // PrepareStart may have reset the count to zero, so it is not lowered further.
    if (pendingDrops > 0) --pendingDrops;
    // Without lines the tray waits for the tutorial to finish; after a clear only while it runs.
    if (lines > 0 ? InTutorial() : IsTutorialPending()) return;
    // The tray is refilled first, so that both the save and the game-over test see the new
    // figures.
    SpawnFigures();
    SaveGame();
    // A later drop still resolving may free the space this test would miss.
    if (pendingDrops == 0) CheckGameOver();
    const int reward = Blocks1010Rules::DiamondReward(lines);
    if (reward > 0) SpawnDiamonsReward(reward, dropPosition);
}

// Clears the cells one by one, kClearStep apart, so the last of 19 starts about 0.18 seconds after
// the first. `onCompleted` runs once, after the last cell reports done. An empty list would never
// call it, which is why ResolveDrop handles that case itself.
Routine GameController_1010Blocks::DestroyMatchedLines(std::vector<Cell> bricksToDestroy,
                                                       Callback onCompleted) {
    // If the generation changes during a wait, the loop stops before touching another cell. The
    // cells left are never counted off, so `onCompleted` does not run.
    const unsigned generation = Generation();
    if (!bricksToDestroy.empty() && soundCollection)
        soundCollection->Play(SoundId::Matching, Blocks1010Rules::MatchingPitch(int(bricksToDestroy.size())));
    // Shared, because animation callbacks may still need the count after the coroutine has ended.
    auto left = std::make_shared<size_t>(bricksToDestroy.size());
    auto oneDone = [left, onCompleted] {
        if (*left > 0 && --*left == 0 && onCompleted) onCompleted();
    };
    for (Cell c : bricksToDestroy) {
        if (Generation() != generation) co_return;
        Ref<NumberedBrick> brick = field.InBounds(c) ? field.at(c) : Ref<NumberedBrick>();
        if (brick) {
            // The cell is freed before the animation, so an overlapping clear finds it empty and
            // neither animates nor scores the brick twice.
            field.at(c).Reset();
            brick->DoMergingAnimation(kClearDelay, [brick, oneDone] {
                if (NumberedBrick* b = brick.Get()) b->Destroy();
                oneDone();
            });
            gameState->AddScore(1);
        } else {
            // An empty cell must still be counted off, or the completion would never come.
            oneDone();
        }
        co_await WaitForSeconds{kClearStep};
    }
}

void GameController_1010Blocks::SpawnDiamonsReward(int amount, Vec2 worldPosition) {
    // The effects take offsets from the middle of the canvas.
    const Vec2 position = worldPosition - Vec2{540, 960};
    // The amount can serve as the line count because DiamondReward pays one diamond per line.
    if (VfxManager* vfx = VfxManager::Instance())
        vfx->SpawnInformationVfx(std::to_string(amount) + " Lines", position, nullptr);
    Ref<GameController_1010Blocks> self(this);
    Helper::DelayedCall(this, 1.f, [self, amount, position] {
        if (!self) return;
        // The effect plays the collect sound and credits the diamonds; without it the credit
        // still comes.
        if (VfxManager* vfx = VfxManager::Instance()) {
            vfx->SpawnDiamonsVfx(amount, position, nullptr);
            return;
        }
        if (self->soundCollection)
            self->soundCollection->Play(SoundId::CollectDiamon, Blocks1010Rules::CollectPitch(amount));
        PlayerProgress::Current().AddDiamons(amount);
    });
}

// The preset is taken by value because the coroutine keeps reading it across its waits, when the
// caller's object may be gone. Twenty blocks take about 0.3 seconds to appear.
Routine GameController_1010Blocks::SpawnStartingBlocks(FieldPresetSO fieldPreset) {
    for (const NumberBlockPreset& b : fieldPreset.numberBlocks) {
        SpawnBlock(b.coordinate, b.number);
        co_await WaitForSeconds{0.015f};
    }
}

// Starts all the destroy animations together. Unlike in a line clear, each cell stays taken until
// its brick's callback runs.
void GameController_1010Blocks::ClearAllBlocks() {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            Ref<NumberedBrick> brick = field(x, y);
            if (!brick) continue;
            Ref<GameController_1010Blocks> self(this);
            brick->DoDestroyAnimation([self, brick, x, y] {
                // Only the same brick is removed: the cell may have been given another one, or the
                // field rebuilt, during the animation.
                if (self && self->field.InBounds({x, y}) && self->field(x, y) == brick)
                    self->field(x, y).Reset();
            });
        }
}
