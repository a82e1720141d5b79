// Playing ColorRings with the keys: the piece is carried over the cells with the arrows and
// dropped with Enter or Space, through the same drop as the pointer's.
#include <algorithm>

#include "boosters/BoosterBlockerPanelUI.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/colorrings/GameController_ColorRings.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_ColorRings.h"

void GameController_ColorRings::OnEnable() {
    BaseGameController<GameState_ColorRings>::OnEnable();
    Ref<GameController_ColorRings> self(this);
    keyConnection_ = Input::OnKeyDown().Subscribe([self](KeyCode key) {
        if (self && self->KeysReachBoard()) self->HandleKey(key);
    });
}

void GameController_ColorRings::OnDisable() {
    keyConnection_.Disconnect();
    BaseGameController<GameState_ColorRings>::OnDisable();
}

// Not while a panel is up, the game is paused or a booster waits for its target.
bool GameController_ColorRings::KeysReachBoard() const {
    if (Time::timeScale <= 0 || isBoosterSelected) return false;
    if (menuPopup && menuPopup->IsShown()) return false;
    if (gameOverPanelUI && gameOverPanelUI->IsShown()) return false;
    if (boosterRow.lastChancePanel && boosterRow.lastChancePanel->IsShown()) return false;
    return true;
}

bool GameController_ColorRings::HandleKey(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
            return MovePieceWithKeys({-1, 0});
        case KeyCode::Right:
            return MovePieceWithKeys({1, 0});
        case KeyCode::Up:
            return MovePieceWithKeys({0, 1});
        case KeyCode::Down:
            return MovePieceWithKeys({0, -1});
        case KeyCode::Enter:
        case KeyCode::Space:
            return DropPieceWithKeys();
        case KeyCode::Escape:
            return CancelPieceWithKeys();
        default:
            return false;
    }
}

bool GameController_ColorRings::PickUpWithKeys() {
    NextRingController* piece = nextRingController.Get();
    if (!piece || isBoosterSelected || !ringControllerArray.InBounds(keyCell_)) return false;
    if (!piece->IsHeld()) {
        Ref<NextRingController> alive(piece);
        piece->Hold();
        if (!alive) return false;
    }
    keyHolding_ = true;
    PlacePieceOver(keyCell_);
    return true;
}

void GameController_ColorRings::PlacePieceOver(Cell c) {
    NextRingController* piece = nextRingController.Get();
    const RingsController* cell = CellAt(c);
    if (piece && cell) piece->GlideTo(piece->WorldToAnchoredPosition(cell->Position()));
}

bool GameController_ColorRings::MovePieceWithKeys(Cell delta) {
    if (!keyHolding_) return PickUpWithKeys();
    keyCell_ = {std::clamp(keyCell_.x + delta.x, 0, bricksCount.x - 1),
                std::clamp(keyCell_.y + delta.y, 0, bricksCount.y - 1)};
    PlacePieceOver(keyCell_);
    return true;
}

bool GameController_ColorRings::DropPieceWithKeys() {
    NextRingController* piece = nextRingController.Get();
    if (!keyHolding_ || !piece) return PickUpWithKeys();
    keyHolding_ = false;
    // Where the keys put it, even while it is still gliding there.
    if (const RingsController* cell = CellAt(keyCell_))
        piece->transform().anchoredPosition = piece->WorldToAnchoredPosition(cell->Position());
    piece->Release();
    return true;
}

bool GameController_ColorRings::CancelPieceWithKeys() {
    NextRingController* piece = nextRingController.Get();
    if (!keyHolding_ || !piece) return false;
    keyHolding_ = false;
    // Let go over the tray: nothing is placed and it settles home.
    piece->transform().anchoredPosition = piece->cachedPosition;
    piece->Release();
    return true;
}
