// Aiming without the column strip: the keys (through the board's StandaloneInputController) and
// swipes or taps on the launcher (its PointerInputController) raise left, right and down; the
// aimed column is outlined by the key cursor and its landing shown by the ghost block.
#include <algorithm>

#include "board/InputController.h"
#include "engine/Time.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "shell/BoardCursor.h"

Cell GameController_X2Block::KeyGridSize() const {
    return Aiming() ? Cell{bricksCount.x, 1} : bricksCount;
}

Rect GameController_X2Block::KeyCellRect(Cell c) const {
    if (!Aiming()) return BaseGameController<GameState_X2Block>::KeyCellRect(c);
    // The whole column the block would fly up.
    const Rect bottom = BaseGameController<GameState_X2Block>::KeyCellRect({c.x, 0});
    const Rect top =
        BaseGameController<GameState_X2Block>::KeyCellRect({c.x, std::max(0, bricksCount.y - 1)});
    const float y0 = std::min(bottom.y, top.y), y1 = std::max(bottom.y + bottom.h, top.y + top.h);
    return {bottom.x, y0, bottom.w, y1 - y0};
}

bool GameController_X2Block::KeyOwnsCommand(KeyCode key) const {
    return Aiming() && (key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Down);
}

void GameController_X2Block::OnKeyFocus(bool onBoard) {
    if (!Aiming()) return;
    if (onBoard)
        ShowAim();
    else
        HideIndicatorBlock();
}

void GameController_X2Block::ShowAim() {
    HideIndicatorBlock();
    if (IsAnimating() || isMovingUpCurrentBlock || !readyBlock) return;
    ShowIndicatorBlock(aimColumn);
}

void GameController_X2Block::AimBy(int step) {
    if (!Aiming() || Time::timeScale == 0 || bricksCount.x <= 0) return;
    aimColumn = std::clamp(aimColumn + step, 0, bricksCount.x - 1);
    if (BoardCursor* cursor = Cursor()) cursor->MoveTo({aimColumn, 0});
    ShowAim();
}

void GameController_X2Block::LaunchAimed() {
    if (!Aiming() || IsAnimating() || isMovingUpCurrentBlock) return;
    // Through the strip's own events, so whatever follows the strip (a tutorial) sees it too.
    InputController::OnDrag(aimColumn);
    InputController::OnUp();
}

void GameController_X2Block::OnKeyPlay(Cell c) {
    if (c.x < 0 || c.x >= bricksCount.x) return;
    aimColumn = c.x;
    LaunchAimed();
}
