/*
 * Hands the click to the game manager; without one nothing happens.
 */
#include "shell/PauseButtonUI.h"

#include "shell/GameManager.h"

void PauseButtonUI::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->PauseGame();
}
