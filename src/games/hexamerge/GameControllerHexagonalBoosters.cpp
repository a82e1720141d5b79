// HexaMerge's boosters, the end of a game and the hooks its tutorial drives.
#include "engine/GameObject.h"
#include "games/hexamerge/GameControllerHexagonal.h"
#include "shell/GameOverPanelUI.h"

void GameControllerHexagonal::AttachBoosterRow() {
    boosterRow.Attach(*this,
                      {
                          // Not while a turn runs: a booster would pull blocks out from under their slides.
                          .canSelect = [this] { return !IsEmptyField() && !isAnimating && !turnRunning; },
                          .onCannotPay = nullptr,
                          .onArmed = [this] { DropSelection(); },
                          .onDeselected = [this] { ShowPlayUi(true); },
                          .onCancelled = [this] { CheckGameOver(); },
                          .onProceeded = nullptr,
                          .onLastChanceClosed = [this] { OnClosingOutOfMovePopup(); },
                      });
}

void GameControllerHexagonal::OnGameOver() {
    BaseGameController<GameState>::OnGameOver();
    DropSelection();
    boosterRow.ShowLastChance();
}

void GameControllerHexagonal::OnClosingBoosterPopup() {
    DeselectBooster();
    CheckGameOver();
}

void GameControllerHexagonal::OnClosingOutOfMovePopup() {
    if (gameOverPanelUI) gameOverPanelUI->Show(gameState->Score() == gameState->TopScore(), nullptr);
}

void GameControllerHexagonal::OnClearGame() {
    DropSelection();
    DestroyNextBlocks();
}

// A booster that emptied the board refills it from the previews; the game-over test does not
// wait for the drops, since the board is far from full.
void GameControllerHexagonal::OnBoostersComplete() {
    BaseGameController<GameState>::OnBoostersComplete();
    if (IsEmptyField()) SpawnBlocksFromNextBlocks(Guarded([this] { SaveGame(); }));
    CheckGameOver();
}

void GameControllerHexagonal::ShowPlayUi(bool active) {
    if (boosterRow.watchAdsGroup) boosterRow.watchAdsGroup->SetActive(active);
}

void GameControllerHexagonal::ShowUnNeedUiInTutorial(bool active) {
    if (bestScoreGO) bestScoreGO->SetActive(active);
    if (diamonsGO) diamonsGO->SetActive(active);
    if (boosterRow.watchAdsGroup) boosterRow.watchAdsGroup->SetActive(active);
    if (boosterRow.boosterHolderTransform) boosterRow.boosterHolderTransform->SetActive(active);
}

void GameControllerHexagonal::ClearAllBlocks() {
    DropSelection();
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            NumberedBrick* brick = field(x, y).Get();
            if (!brick) continue;
            Ref<NumberedBrick> ref(brick);
            Grid<Ref<NumberedBrick>>* grid = &field;
            Ref<GameControllerHexagonal> self(this);
            const Cell cell{x, y};
            brick->DoDestroyAnimation([self, grid, cell, ref] {
                if (self && grid->InBounds(cell) && grid->at(cell) == ref) grid->at(cell).Reset();
            });
        }
    DestroyNextBlocks();
}
