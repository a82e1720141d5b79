// Boosters on Make10: the row's reactions, the line check after an action (a booster that leaves a
// line at the target merges it), and the tray tested a second after every booster.
#include "board/Helper.h"
#include "games/make10/GameController_Make10.h"

namespace {
constexpr float kCheckAfterBooster = 1;
}  // namespace

void GameController_Make10::AttachBoosterRow() {
    boosterRow.Attach(*this,
                      {
                          // Not while a chain runs: a booster would pull bricks out from under their slides.
                          .canSelect = [this] { return !IsEmptyField() && !isAnimating; },
                          .onCannotPay = nullptr,
                          .onArmed = nullptr,
                          .onDeselected = nullptr,
                          .onCancelled = [this] { CheckGameOverLater(kCheckAfterBooster); },
                          .onProceeded = [this](bool) { CheckGameOverLater(kCheckAfterBooster); },
                          .onLastChanceClosed = [this] { OutOfMovePopup_OnCloseByButton(); },
                      });
}

void GameController_Make10::CheckGameOverLater(float delay) {
    Helper::DelayedCall(this, delay, Guarded([this] { CheckGameOver(); }));
}

void GameController_Make10::OnBoostersComplete() {
    CheckLines(Guarded([this] {
        UpdateCounters();
        if (!TutorialPending()) SaveGame();
        BaseGameController<void>::OnBoostersComplete();
    }));
}

void GameController_Make10::OnCloseBoosterPopup() {
    DeselectBooster();
    CheckGameOverLater(kCheckAfterBooster);
}
