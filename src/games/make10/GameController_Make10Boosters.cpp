// Boosters and keys on Make10: the row's reactions, the line check after an action (a booster that
// leaves a line at the target merges it), the tray tested a second after every booster, and the
// bars picked, carried and dropped by keys.
#include "board/Helper.h"
#include "games/make10/GameController_Make10.h"

namespace {
constexpr float kCheckAfterBooster = 1;
}  // namespace

BoosterRow::Reactions GameController_Make10::BoosterReactions() {
    BoosterRow::Reactions r = BaseGameController<GameStateMake10>::BoosterReactions();
    // Not while a chain runs: a booster would pull bricks out from under their slides.
    r.canSelect = [this] { return !isAnimating; };
    r.onCancelled = [this] { CheckGameOverLater(kCheckAfterBooster); };
    r.onProceeded = [this](bool) { CheckGameOverLater(kCheckAfterBooster); };
    return r;
}

void GameController_Make10::CheckGameOverLater(float delay) {
    Helper::DelayedCall(this, delay, Guard([this] { CheckGameOver(); }));
}

void GameController_Make10::OnBoostersComplete() {
    CheckLines(Guard([this] {
        UpdateCounters();
        if (!IsTutorialPending()) SaveGame();
        BaseGameController<GameStateMake10>::OnBoostersComplete();
    }));
}

Component* GameController_Make10::KeyTargetAt(Cell c) const {
    if (!field.InBounds(c)) return nullptr;
    if (NumberedBrick* brick = field.at(c).Get()) return brick;
    return emptyBlocks.InBounds(c) ? emptyBlocks.at(c).Get() : nullptr;
}

void GameController_Make10::OnKeyPlay(Cell) {
    FigureController* figure = figureTray.KeyHeld();
    if (!figure) return;
    figureTray.SnapHeld();
    // A refused drop keeps the bar on the cursor: the player moves it on.
    FigureController_OnPointerUpEvent(figure);
}

bool GameController_Make10::OnKeyPutBack() {
    if (figureTray.KeyHeldSlot() < 0) return false;
    figureTray.PutBack();
    ClearCellHighlights();
    return true;
}
