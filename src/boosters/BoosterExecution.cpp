/*
 * Carries a tap on a target to the armed booster's action. RouteTaps subscribes the board to taps,
 * and Execute picks a runner by the board's boosterType: one for actions on a cell, one for undo,
 * one for removing a figure. The runners share isProcessingBooster, which makes Execute ignore
 * further calls while it is set. Undo and figure removal clear it before they return; a cell
 * action instead gets a callback that ends in OnBoostersComplete.
 */
#include "boosters/BoosterExecution.h"

#include "audio/SoundCollection.h"
#include "board/BaseGameController.h"
#include "board/FigureController.h"
#include "board/Helper.h"
#include "boosters/BoostersController.h"
#include "boosters/ClearBlock.h"
#include "boosters/ClearHorizontalLines.h"
#include "boosters/ClearNumber.h"
#include "boosters/ClearVerticalLines.h"
#include "boosters/Explosion.h"
#include "boosters/RemoveFigure.h"
#include "boosters/Undo.h"
#include "progress/PlayerProgress.h"

using Board = BoosterExecution::Board;

namespace {
void Play(const Board& board, SoundId id) {
    if (board.soundCollection) board.soundCollection->Play(id);
}

// The board cell of a tapped brick or background cell, when it is one and lies on the board.
bool CellOf(const Board& board, Component* target, Cell& cell) {
    // A null target fails this cast as well, so callers need no null test of their own.
    const auto* block = dynamic_cast<const Block*>(target);
    if (!block) return false;
    cell = board.GetCoords(block);
    return board.field.InBounds(cell);
}

BoostersHelper::Callback Completion(Board& board) {
    Ref<Board> self(&board);
    return [self] {
        if (self) self->OnBoostersComplete();
    };
}

// Validates the target of an action on the field, then charges, reports and runs it.
bool RunOnCell(Board& board, Component* target, bool needsBrick, SoundId sound,
               void (*action)(Board&, Cell, BoostersHelper::Callback)) {
    Cell cell;
    // The order matters: CellOf fills `cell` before the field is read with it, and Charge comes
    // last so that a failed check costs nothing. With needsBrick the cell must also hold something
    // in the field, which lets an action dereference it.
    if ((needsBrick && !dynamic_cast<NumberedBrick*>(target)) || !CellOf(board, target, cell) ||
        (needsBrick && !board.field.at(cell)) || !BoosterExecution::Charge()) {
        BoosterExecution::Reject(board);
        return false;
    }
    board.isProcessingBooster = true;
    board.RecordInput({ReplayInputKind::Booster, int32_t(board.boosterType), cell.x, cell.y});
    // Reported before the action, so an action that completes at once (an empty row) and lets
    // the game show its last-chance panel does not see that panel hidden again by the report.
    BoostersController::Instance().CallBoosterProceededEvent(true);
    Play(board, sound);
    action(board, cell, Completion(board));
    return true;
}

// The price is tested up front but taken only after Undo::Execute reports success, because only
// then is it known that a snapshot was restored.
bool RunUndo(Board& board) {
    GameState* state = board.State();
    if (!state || !PlayerProgress::Current().CanComsumeThisBooster(
                      BoostersController::Instance().currentPreset.Price)) {
        BoosterExecution::Reject(board);
        return false;
    }
    board.isProcessingBooster = true;
    Undo::ClearGame(board.field);
    board.OnClearGame();
    Ref<Board> self(&board);
    const bool ok = Undo::Execute(*state, [self] {
        if (self) self->BeginGame();
    });
    board.isProcessingBooster = false;
    // Nothing undone, nothing paid.
    if (ok) {
        BoosterExecution::Charge();
        // An undo has no target cell, so -1, -1 fills the coordinates.
        board.RecordInput({ReplayInputKind::Booster, int32_t(BoosterType::Undo), -1, -1});
    }
    BoostersController::Instance().CallBoosterProceededEvent(ok);
    return ok;
}

bool RunRemoveFigure(Board& board, Component* target) {
    auto* figure = dynamic_cast<FigureController*>(target);
    // Charge stands last here too: a wrong target or a figure without blocks is refused before any
    // diamonds are taken.
    if (!figure || figure->blocks.empty() || !BoosterExecution::Charge()) {
        BoosterExecution::Reject(board);
        return false;
    }
    board.isProcessingBooster = true;
    // The slot is looked up while the figure is still in place, before RemoveFigure and
    // OnFigureRemoved run.
    board.RecordInput(
        {ReplayInputKind::BoosterSlot, int32_t(BoosterType::RemoveFigure), board.FigureSlotOf(figure)});
    BoostersController::Instance().CallBoosterProceededEvent(true);
    Play(board, SoundId::Destroying);
    RemoveFigure::Execute(*figure);
    board.OnFigureRemoved(figure);
    // Removal takes no completion callback, so the flag is cleared here.
    board.isProcessingBooster = false;
    return true;
}
}  // namespace

void BoosterExecution::AnimateDestroy(Board& board, Cell coords, std::function<void()> onComplete) {
    // No callback is passed here because onComplete goes to the effect below; passing it to both
    // would finish the booster twice.
    BoostersHelper::DestroyBlock(board.field, coords, nullptr);
    board.SpawnDestroyAnimation(coords, std::move(onComplete));
    Ref<Board> self(&board);
    // The neighbours are worked out when the delay fires, and only if the board still exists.
    // Their removal reports no completion, so it has to come before the effect ends.
    Helper::DelayedCall(&board, 0.25f, [self, coords] {
        if (self) Explosion::Execute(self->field, self->GetAdjacentAreaCoords(coords));
    });
}

void BoosterExecution::RouteTaps(Board& board, Block& block) {
    Ref<Board> self(&board);
    block.OnPointerClickEvent.Subscribe([self](Block* tapped) {
        if (self) self->OnClickHighlightedTarget(tapped);
    });
}

void BoosterExecution::RouteTaps(Board& board, FigureController& figure) {
    FigureInput* input = figure.figureInput.Get();
    if (!input) return;
    Ref<Board> self(&board);
    // Board and figure are held by separate Refs, since either may be gone when the tap arrives.
    Ref<FigureController> target(&figure);
    input->OnPointerClickEvent.Subscribe([self, target](PointerEventData&) {
        if (self && target) self->OnClickHighlightedTarget(target.Get());
    });
}

// The price comes from the controller's current preset, not from the board's boosterType, so that
// preset must still be the armed one. A price of 50 is taken by adding -50.
bool BoosterExecution::Charge() {
    const BoosterPreset& preset = BoostersController::Instance().currentPreset;
    PlayerProgress& progress = PlayerProgress::Current();
    if (!progress.CanComsumeThisBooster(preset.Price)) return false;
    progress.AddDiamons(-int64_t(preset.Price.value));
    return true;
}

void BoosterExecution::Reject(Board& board) {
    board.isProcessingBooster = false;
    BoostersController::Instance().CallBoosterProceededEvent(false);
}

bool BoosterExecution::Execute(Board& board, Component* target) {
    // Returns without Reject, which would clear the flag under the action still running and report
    // a failure for it.
    if (board.isProcessingBooster) return false;
    switch (board.boosterType) {
        case BoosterType::Undo:
            return RunUndo(board);
        case BoosterType::ClearBlock:
            return RunOnCell(board, target, true, SoundId::Destroying,
                             [](Board& b, Cell c, BoostersHelper::Callback done) {
                                 ClearBlock::Execute(b.field, c, std::move(done));
                             });
        case BoosterType::ClearNumber:
            // The tapped brick only supplies the number. Reading it through the field is possible
            // because RunOnCell has already refused an empty cell.
            return RunOnCell(board, target, true, SoundId::Destroying,
                             [](Board& b, Cell c, BoostersHelper::Callback done) {
                                 ClearNumber::Execute(b.field, b.field.at(c)->Number(), std::move(done));
                             });
        case BoosterType::Explosion:
            // No brick is needed here or for the two line boosters, so a tapped background cell is
            // a valid centre.
            return RunOnCell(board, target, false, SoundId::Bomb,
                             [](Board& b, Cell c, BoostersHelper::Callback done) {
                                 AnimateDestroy(b, c, std::move(done));
                             });
        case BoosterType::ClearHorizontalLine:
            // Only the tapped cell's y is used: a tap on (3, 5) passes 5, where the vertical case
            // below would pass 3.
            return RunOnCell(board, target, false, SoundId::Destroying,
                             [](Board& b, Cell c, BoostersHelper::Callback done) {
                                 ClearHorizontalLines::Execute(b.field, c.y, 1, std::move(done));
                             });
        case BoosterType::ClearVerticalLine:
            return RunOnCell(board, target, false, SoundId::Destroying,
                             [](Board& b, Cell c, BoostersHelper::Callback done) {
                                 ClearVerticalLines::Execute(b.field, c.x, 1, std::move(done));
                             });
        case BoosterType::RemoveFigure:
            return RunRemoveFigure(board, target);
        case BoosterType::Swap:
            break;  // a game with swapping runs it itself
    }
    // Reached by Swap and by a type outside the cases above; nothing has been charged at this
    // point.
    Reject(board);
    return false;
}
