// Swap and ClearBlock on a board block, the continuation after a booster, the last chance and
// the end of a game.
#include <algorithm>

#include "audio/SoundCollection.h"
#include "board/Helper.h"
#include "boosters/BoosterExecution.h"
#include "boosters/BoostersController.h"
#include "boosters/ClearBlock.h"
#include "boosters/SwapBlocks.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "shell/BoardCursor.h"

// Carries a booster from the choice of a target to the game-over check. A click on a highlighted
// target goes to BoosterExecute, for Swap by way of ProcessSwap, which first gathers two cells in
// swapCoordinateList. BoosterExecute charges, sets isProcessingBooster and hands the field to
// SwapBlocks or ClearBlock, whose done callback, OnBoostersComplete, starts the merges. The picked
// cells must outlive the swap and its merge, and are emptied on completion, rejection and
// cancelling alike.
BoosterRow::Reactions GameController_X2Block::BoosterReactions() {
    BoosterRow::Reactions r = BaseGameController<GameState_X2Block>::BoosterReactions();
    r.canSelect = [this] { return !IsEmptyField() && !IsAnimating() && !isMovingUpCurrentBlock; };
    // A swap needs two blocks.
    r.whyCannotAct = [this](BoosterType type) {
        if (type != BoosterType::Swap) return BoosterRow::WhyCannotActOn(*this, type);
        int blocks = 0;
        for (int x = 0; x < field.Width(); ++x)
            for (int y = 0; y < field.Height(); ++y) blocks += field(x, y) ? 1 : 0;
        return blocks < 2 ? std::string(BoosterRow::kNothingToSwap) : std::string();
    };
    // OnTouchDrag ignores the player while the time scale is 0, so aiming depends on this being
    // put back to 1.
    r.onCannotPay = [] { Time::timeScale = 1; };
    r.onCancelled = [this] { OnClosingBoosterPopup(); };
    return r;
}

// isBoosterSelected does more than route clicks: while it is set, Update stops stepping a flight
// and OnTouchDrag takes no aim.
void GameController_X2Block::HighlightBoosterTarget(BoosterType type, bool active) {
    isBoosterSelected = active;
    boosterType = type;
    if (type == BoosterType::Swap || type == BoosterType::ClearBlock) HighlightBlocks(active);
    // The key cursor walks the cells while a booster waits for its target: it starts at the top
    // of the aimed column, where the blocks gather, and the aim follows it back.
    BoardCursor* cursor = Cursor();
    if (!cursor) return;
    if (active) {
        HideIndicatorBlock();
        cursor->MoveTo({aimColumn, std::max(0, bricksCount.y - 1)});
    } else {
        // With 5 columns a cursor at x = 7 gives column 4. The inner max keeps the upper bound
        // from dropping below 0 on an empty board, where std::clamp would be undefined.
        aimColumn = std::clamp(cursor->Position().x, 0, std::max(0, bricksCount.x - 1));
        cursor->MoveTo({aimColumn, 0});
    }
}

void GameController_X2Block::HighlightField(bool active) {
    SetSortingOrder(fieldBackGround.Get(), active);
}

// Block images take pointer hits only while highlighted, so outside target picking they don't
// catch presses meant for aiming.
void GameController_X2Block::HighlightBlocks(bool active) {
    BaseGameController<GameState_X2Block>::HighlightBlocks(active);
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (NumberedBrick* b = field(x, y).Get(); b && b->image) b->image->raycastTarget = active;
}

void GameController_X2Block::OnClickHighlightedTarget(Component* target) {
    if (!isBoosterSelected) return;
    if (boosterType == BoosterType::Swap) {
        ProcessSwap(dynamic_cast<Block*>(target));
        return;
    }
    BoosterExecute(target);
}

void GameController_X2Block::ProcessSwap(Block* block) {
    if (!block || isProcessingBooster) return;
    const Cell cell = GetCoords(block);
    // The bounds test has to come first, since at() is reached with whatever cell GetCoords
    // returned.
    if (!field.InBounds(cell) || !field.at(cell)) return;
    // Two picks make the swap; further taps wait for it.
    if (swapCoordinateList.size() >= 2) return;
    // A second tap on the same block adds nothing: with (1,2) already listed, tapping (1,2) leaves
    // one pick and the swap keeps waiting for a different cell.
    if (std::find(swapCoordinateList.begin(), swapCoordinateList.end(), cell) == swapCoordinateList.end())
        swapCoordinateList.push_back(cell);
    block->gameObject()->SetAsLastSibling();
    auto* brick = dynamic_cast<NumberedBrick*>(block);
    if (brick) brick->DoBlinkingAnimation();
    if (swapCoordinateList.size() < 2) return;
    // Held as a Ref because the block may be gone when the half second is over; the callback then
    // does nothing.
    Ref<Block> picked(block);
    Helper::DelayedCall(this, 0.5f, Guard([this, picked] {
                            if (picked) BoosterExecute(picked.Get());
                        }));
}

void GameController_X2Block::BoosterExecute(Component* target) {
    if (isProcessingBooster) return;
    auto* block = dynamic_cast<X2Block*>(target);
    const bool swap = boosterType == BoosterType::Swap;
    const bool clear = boosterType == BoosterType::ClearBlock;
    const Cell cell = block ? GetCoords(block) : Cell{-1, -1};
    // Worked out before Charge, which the short-circuit below reaches only when this holds. A
    // target that is not an X2Block gets cell (-1,-1) and fails on the null block.
    const bool runs =
        block && ((swap && swapCoordinateList.size() == 2) || (clear && InField(cell) && field.at(cell)));
    // Nothing runs, nothing is paid.
    if (!runs || !BoosterExecution::Charge()) {
        // Must precede the clear, because StopSwapBlinking finds the blinking blocks through the
        // list.
        if (swap) StopSwapBlinking();
        swapCoordinateList.clear();
        BoosterExecution::Reject(*this);
        return;
    }
    animateCount = 0;
    isProcessingBooster = true;
    if (swap)
        RecordInput({ReplayInputKind::Swap, swapCoordinateList[0].x, swapCoordinateList[0].y,
                     swapCoordinateList[1].x, swapCoordinateList[1].y});
    else
        RecordInput({ReplayInputKind::Booster, int32_t(boosterType), cell.x, cell.y});
    // Reported first, so a continuation that ends in the last-chance panel is not closed by the report.
    BoostersController::Instance().CallBoosterProceededEvent(true);
    auto done = Guard([this] { OnBoostersComplete(); });
    if (swap) {
        const Cell a = swapCoordinateList[0], b = swapCoordinateList[1];
        SwapBlocks::Execute(field, a, b, GetBlockAnchoredPosition({float(a.x), float(a.y)}),
                            GetBlockAnchoredPosition({float(b.x), float(b.y)}), done);
        return;
    }
    ClearBlock::Execute(field, cell, done);
    PlaySound(SoundId::Destroying);
}

// A swap leaves no gap, so merging starts straight from the two traded cells. A cleared block can
// leave one, so Normalize closes the column first and the merge starts from the cells that moved.
void GameController_X2Block::OnBoostersComplete() {
    isProcessingBooster = false;
    mergeComboCount = 0;
    if (boosterType == BoosterType::Swap) {
        for (Cell c : swapCoordinateList)
            if (field.InBounds(c))
                if (NumberedBrick* b = field.at(c).Get(); b && b->coordinateText)
                    b->coordinateText->text = std::to_string(c.x) + "," + std::to_string(c.y);
        PlaySound(SoundId::Landing);
        // The merge candidates are taken from the list before Merge starts; the list itself is
        // emptied only in the callback, once the chain is over.
        Merge(GetAllBlocksWithTheSameNumber(swapCoordinateList), Guard([this] {
                  swapCoordinateList.clear();
                  CheckGameOver();
              }));
        return;
    }
    Normalize([this](std::vector<Cell> moved) {
        Merge(GetAllBlocksWithTheSameNumber(moved), Guard([this] { CheckGameOver(); }));
    });
}

void GameController_X2Block::StopSwapBlinking() {
    for (Cell c : swapCoordinateList)
        if (field.InBounds(c))
            if (NumberedBrick* b = field.at(c).Get()) b->DoStopBlinking();
}

// Cancelling leaves the field as it was, but the game-over check still runs, as it does after a
// booster that was used.
void GameController_X2Block::OnClosingBoosterPopup() {
    StopSwapBlinking();
    swapCoordinateList.clear();
    CheckGameOver();
}
