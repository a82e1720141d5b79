// Boosters on Blocks1010: the row's reactions, the figures as targets of RemoveFigure, and the end
// of a game once the last chance is declined.
#include "board/Helper.h"
#include "engine/GameObject.h"
#include "games/blocks1010/GameController_1010Blocks.h"

BoosterRow::Reactions GameController_1010Blocks::BoosterReactions() {
    BoosterRow::Reactions r = BaseGameController<GameState1010>::BoosterReactions();
    r.onCancelled = [this] { OnCloseBoosterPopup(); };
    return r;
}

void GameController_1010Blocks::OnBoostersComplete() {
    BaseGameController<void>::OnBoostersComplete();
    CheckGameOver();
}

void GameController_1010Blocks::OnCloseBoosterPopup() {
    CheckGameOver();
}

Component* GameController_1010Blocks::KeyTargetAt(Cell c) const {
    if (!field.InBounds(c)) return nullptr;
    if (NumberedBrick* brick = field.at(c).Get()) return brick;
    return emptyBlocks.InBounds(c) ? emptyBlocks.at(c).Get() : nullptr;
}
