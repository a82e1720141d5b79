/*
 * Fills the tray's slots with figures, tracks the one held by pointer or keys and judges where
 * figures fit. Attach subscribes to the figures, whose events then reach the game through the
 * stored reactions. `held` follows either kind of input and keyHeld the keys alone, so a pointer
 * press can take over from them. Fit questions compare block offsets with a copy of the board's
 * occupancy, while a drop is measured from the blocks' positions on screen. The board and the slot
 * list are kept as pointers and must outlive their use here.
 */
#include "board/FigureTray.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "audio/SoundCollection.h"
#include "board/BaseGameController.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "progress/GameState.h"

namespace {
// Lets a game leave a reaction unset, as calling an empty std::function throws.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}
}  // namespace

// Binds only the figures present now. A second call with the same figures would subscribe to them
// again and run each reaction twice.
void FigureTray::Attach(Board& b, Slots& s, Reactions r) {
    board = &b;
    slots = &s;
    reactions = std::move(r);
    growTweens.assign(s.size(), Tween{});
    for (const auto& figure : s)
        if (figure) Bind(*figure);
}

void FigureTray::Bind(FigureController& figure) {
    Ref<Board> alive(board);
    // The tray lives inside its board, so `this` is valid exactly while the board is.
    FigureTray* tray = this;
    figure.OnPointerDownEvent.Subscribe([alive, tray](FigureController* f) {
        if (!alive) return;
        // The figure grows to full size itself; the tray's entrance must not pull it back.
        const int slot = tray->SlotOf(f);
        if (slot >= 0 && slot < int(tray->growTweens.size())) tray->growTweens[slot].Kill();
        // The pointer takes over from the keys.
        if (tray->keyHeld >= 0 && tray->keyHeld != slot) tray->PutBack();
        // A press on the very figure the keys hold does not send it home; it only ends the keys'
        // claim on it.
        tray->keyHeld = -1;
        tray->held = f;
        if (tray->reactions.onPointerDown) tray->reactions.onPointerDown(f);
    });
    figure.OnPointerDragEvent.Subscribe([alive, tray](FigureController* f) {
        if (alive && tray->reactions.onPointerDrag) tray->reactions.onPointerDrag(f);
    });
    figure.OnPointerUpEvent.Subscribe([alive, tray](FigureController* f) {
        if (!alive) return;
        // Emptied before the reaction runs, so the game handles the release with nothing held.
        tray->held.Reset();
        if (tray->reactions.onPointerUp) tray->reactions.onPointerUp(f);
    });
    // A tap on a figure (not a drag) hands it to the armed booster.
    if (FigureInput* input = figure.figureInput.Get()) {
        Ref<FigureController> target(&figure);
        input->OnPointerClickEvent.Subscribe([alive, target](PointerEventData&) {
            if (alive && target && !target->blocks.empty()) alive->OnClickHighlightedTarget(target.Get());
        });
    }
}

// Pass a real figure: null would match the first slot that has none.
int FigureTray::SlotOf(const FigureController* figure) const {
    if (!slots) return -1;
    for (size_t i = 0; i < slots->size(); ++i)
        if ((*slots)[i].Get() == figure) return int(i);
    return -1;
}

// A slot counts as empty when its figure lists no blocks; the figure object itself stays in the
// slot.
bool FigureTray::AllEmpty() const {
    if (!slots) return true;
    for (const auto& f : *slots)
        if (f && !f->blocks.empty()) return false;
    return true;
}

// Lays a brick in each cell `has` accepts, row 0 at the bottom, and lets the figure grow from
// nothing to its cached scale. A bad slot, or one that still lists blocks, returns null with
// nothing changed, so a slot must be emptied before it is filled again.
FigureController* FigureTray::Build(int slot, const NumberedBrick& brickTemplate, int rows, int columns,
                                    const std::function<bool(int, int)>& has,
                                    const std::function<void(NumberedBrick&, int, int)>& init, float rotation,
                                    float growTime) {
    if (!slots || slot < 0 || slot >= int(slots->size())) return nullptr;
    FigureController* figure = (*slots)[slot].Get();
    if (!figure || !figure->blocks.empty()) return nullptr;
    RectTransform& ft = figure->transform();
    ft.localScale = {0, 0, 1};
    // The bricks are laid out along the unturned axes, so any earlier rotation is taken off first.
    figure->Rotate(0);
    const Vec2 size = ft.Size();
    // A block is a third of the slot whatever the shape, so a row of four reaches past the slot's
    // sides instead of shrinking.
    const Vec2 block{size.x / 3, size.y / 3};
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (!has(i, j)) continue;
            GameObject* go = Instantiate(*brickTemplate.gameObject(), figure->gameObject());
            go->SetAsFirstSibling();
            auto* brick = go->GetComponent<NumberedBrick>();
            RectTransform& t = go->transform();
            t.anchorMin = t.anchorMax = {0.5f, 0.5f};
            t.sizeDelta = block;
            // Centres the shape on the figure: with three columns, blocks 60 wide and a pivot of
            // 0.5, the columns land at -90 + 30 = -60, 0 and 60.
            t.anchoredPosition = {block.x * (float(j) - float(columns) * 0.5f) + block.x * t.pivot.x,
                                  block.y * (float(i) - float(rows) * 0.5f) + block.y * t.pivot.y};
            if (init) init(*brick, i, j);
            figure->blocks.push_back(brick);
        }
    // Turned only once the blocks are listed, because Rotate has to keep them upright.
    figure->Rotate(rotation);
    if (growTweens.size() < slots->size()) growTweens.resize(slots->size());
    // An entrance still running in this slot would compete with the new one for the scale.
    growTweens[slot].Kill();
    growTweens[slot] = DOScale(ft, figure->CachedScale(), growTime);
    return figure;
}

// This is a snapshot, so it has to be taken again after the field changes.
FigureFit::Occupancy FigureTray::Occupancy() const {
    if (!board) return {};
    const auto& field = board->field;
    FigureFit::Occupancy occupancy(field.Width(), field.Height());
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) occupancy(x, y) = bool(field(x, y));
    return occupancy;
}

// Uses the blocks' places inside the figure, so dragging or growing does not alter the result. One
// block's size serves for all, which holds because Build gives every block of a figure the same
// size.
std::vector<Cell> FigureTray::Offsets(const FigureController& figure) {
    std::vector<Vec2> positions;
    Vec2 blockSize{0, 0};
    for (const auto& block : figure.blocks) {
        if (!block) continue;
        positions.push_back(block->transform().anchoredPosition);
        blockSize = block->transform().sizeDelta;
    }
    return FigureFit::BlockOffsets(positions, figure.transform().localRotation, blockSize);
}

bool FigureTray::CanPlace(int x, int y, const FigureController& figure) const {
    return FigureFit::Fits(Occupancy(), {x, y}, Offsets(figure));
}

bool FigureTray::CanPlace(const FigureController& figure) const {
    return FigureFit::FitsAnywhere(Occupancy(), Offsets(figure));
}

// Besides recolouring, it reports whether the round is over, that is, whether none of the tray's
// figures fits. One occupancy snapshot serves the whole tray.
bool FigureTray::GreyUnplaceable() const {
    if (!slots) return false;
    const FigureFit::Occupancy occupancy = Occupancy();
    std::vector<std::vector<Cell>> tray;
    for (const auto& figure : *slots) {
        if (!figure || figure->blocks.empty()) continue;
        tray.push_back(Offsets(*figure));
        const bool fits = FigureFit::FitsAnywhere(occupancy, tray.back());
        for (const auto& block : figure->blocks) {
            if (!block) continue;
            if (fits)
                block->RestoreColor();
            else
                block->SetColor(kGrey);
        }
    }
    return FigureFit::IsGameOver(occupancy, tray);
}

// Puts the figure where the touch and its current offset say it belongs, so the cells are not read
// from a position that lags behind.
void FigureTray::SyncPosition(FigureController& figure) {
    if (figure.IsBlocked() || figure.blocks.empty()) return;
    figure.transform().anchoredPosition = figure.TouchPosition() + figure.CurrentOffset();
}

// The position is synced first because TryGetCoords reads the blocks' world positions. The lesson
// gate is asked only about cells already found free and on the board. Nothing is placed here; the
// caller does that with `cells`.
bool FigureTray::ValidateDrop(FigureController& figure, std::vector<Cell>& cells) {
    SyncPosition(figure);
    // A lesson teaching one drop refuses any other the way the board refuses a drop that does not fit.
    if (board && board->TryGetCoords(figure.blocks, cells) && board->lessonGate.Allows(cells)) return true;
    if (board && board->soundCollection) board->soundCollection->Play(SoundId::MoveBack);
    return false;
}

// Unlike Clear, this lets the blocks go without destroying them, so their fate is the caller's
// concern. The reaction runs while the figure still lists them.
void FigureTray::Empty(FigureController& figure) {
    const int slot = SlotOf(&figure);
    if (slot == keyHeld) keyHeld = -1;
    if (held.Get() == &figure) held.Reset();
    if (slot >= 0 && reactions.onSlotEmptied) reactions.onSlotEmptied(slot);
    figure.blocks.clear();
    figure.ResetPosition();
    if (auto* group = figure.GetComponent<CanvasGroup>()) group->alpha = 1;
}

// Destroys the blocks as well as forgetting them, and raises no onSlotEmptied. The entrance tweens
// stop first, so none goes on scaling a slot that has been reset.
void FigureTray::Clear() {
    for (auto& tween : growTweens) tween.Kill();
    held.Reset();
    keyHeld = -1;
    if (!slots) return;
    for (const auto& figure : *slots) {
        if (!figure) continue;
        for (const auto& block : figure->blocks)
            if (block) block->Destroy();
        figure->blocks.clear();
        figure->ResetPosition();
        if (auto* group = figure->GetComponent<CanvasGroup>()) group->alpha = 1;
    }
}

void FigureTray::HighlightFigures(bool active) {
    if (!slots || !board) return;
    // A figure held by the keys goes home before the slots are blocked, since a blocked figure
    // cannot be held.
    if (active) PutBack();
    for (const auto& figure : *slots) {
        if (!figure) continue;
        figure->SetIsBlocked(active);
        // The slot itself takes the tap, not the bricks on it.
        for (const auto& block : figure->blocks)
            if (block && block->image) block->image->raycastTarget = !active;
        board->SetSortingOrder(figure->gameObject(), active);
    }
}

// AllEmpty looks at the listed blocks, so the removed figure's must be cleared before this call.
// If the state is already over, a deal is asked for even while other slots are full; Build leaves
// those alone. afterRemoved comes last and so sees the tray after the deal.
void FigureTray::OnFigureRemoved(FigureController* figure) {
    const int slot = SlotOf(figure);
    if (slot >= 0 && reactions.onSlotEmptied) reactions.onSlotEmptied(slot);
    const GameState* state = board ? board->State() : nullptr;
    const bool rescue = state && state->IsGameOver();
    if (rescue || AllEmpty()) Call(reactions.deal);
    Call(reactions.afterRemoved);
}

// The refusals come before PutBack, so a failed pick leaves the figure in hand where it is.
// Picking the slot already held succeeds and changes nothing.
bool FigureTray::PickUp(int slot) {
    if (!slots || slot < 0 || slot >= int(slots->size())) return false;
    FigureController* figure = (*slots)[size_t(slot)].Get();
    if (!figure || figure->blocks.empty() || figure->IsBlocked()) return false;
    if (keyHeld == slot) return true;
    PutBack();
    // The entrance would otherwise go on setting the scale while the held figure grows.
    if (slot < int(growTweens.size())) growTweens[size_t(slot)].Kill();
    keyHeld = slot;
    held = figure;
    return true;
}

FigureController* FigureTray::KeyHeld() const {
    if (!slots || keyHeld < 0 || keyHeld >= int(slots->size())) return nullptr;
    return (*slots)[size_t(keyHeld)].Get();
}

// Finds the pivot position that puts the figure's lower-left block in the middle of `cell`, raised
// by `lift` as a share of the cell's height: a lift of 0.25 aims at 0.75 of the height.
void FigureTray::HoldOver(Rect cell, float lift) {
    FigureController* figure = KeyHeld();
    if (!figure || figure->blocks.empty()) return;
    // Where the lowest, leftmost block sits from the pivot once the figure is at full size.
    const float radians = figure->transform().localRotation * 0.017453292f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The smallest x and y are taken separately, so the point need not belong to a block: blocks
    // at (0, 60) and (60, 0) give (0, 0).
    Vec2 least{FLT_MAX, FLT_MAX};
    for (const auto& block : figure->blocks) {
        if (!block) continue;
        const Vec2 p = block->transform().LocalPosition();
        least = {std::min(least.x, p.x * cs - p.y * sn), std::min(least.y, p.x * sn + p.y * cs)};
    }
    const GameObject* parent = figure->gameObject()->parent();
    // The parent's scale is used because the figure's own may still be growing. With a least x of
    // -60 and a parent scale of 0.5, the pivot goes 30 to the right of the cell's centre.
    const Vec3 scale = parent ? parent->transform().LossyScale() : Vec3::One();
    const Vec2 pivot{cell.x + cell.w / 2 - least.x * scale.x,
                     cell.y + cell.h * (0.5f + lift) - least.y * scale.y};
    // The anchored position that puts the pivot there.
    RectTransform& t = figure->transform();
    const Vec2 shown = t.anchoredPosition;
    // The figure is moved there only to read the matching anchored position, then put back, so the
    // glide starts from where it is shown.
    t.SetWorldPosition(pivot);
    const Vec2 anchored = t.anchoredPosition;
    t.anchoredPosition = shown;
    figure->HoldAt(anchored);
}

// `at` and `cell` must describe the same cell: the rectangle moves the figure, while `at` alone
// decides whether it is dimmed. PutBack, Empty and Clear bring the alpha back to 1.
void FigureTray::HoldOver(Cell at, Rect cell, float lift) {
    HoldOver(cell, lift);
    FigureController* figure = KeyHeld();
    if (!figure) return;
    auto* group = figure->GetComponent<CanvasGroup>();
    if (!group) group = figure->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = KeyHeldFits(at) ? 1 : kNoFitAlpha;
}

std::vector<Cell> FigureTray::KeyHeldOffsets() const {
    const FigureController* figure = KeyHeld();
    return figure ? Offsets(*figure) : std::vector<Cell>{};
}

bool FigureTray::KeyHeldFits(Cell at) const {
    const FigureController* figure = KeyHeld();
    return figure && CanPlace(at.x, at.y, *figure);
}

// While the glide runs, the blocks' positions lag behind the hold, so snap before reading cells
// from them.
void FigureTray::SnapHeld() {
    if (FigureController* figure = KeyHeld()) figure->SnapToHold();
}

// The figure is looked up before keyHeld is cleared, as KeyHeld depends on it. `held` is emptied
// only if it still names this figure, because the pointer may have taken another.
void FigureTray::PutBack() {
    FigureController* figure = KeyHeld();
    keyHeld = -1;
    if (!figure) return;
    if (auto* group = figure->GetComponent<CanvasGroup>()) group->alpha = 1;
    if (held.Get() == figure) held.Reset();
    figure->GlideHome();
}
