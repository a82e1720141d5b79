/*
 * Turns a click into starting the game set on the button.
 */
#include "shell/GameSelectButtonUI.h"

#include "shell/GameManager.h"

void GameSelectButtonUI::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->InitializeGame(gameName);
}
