/*
 * Shows the main menu on a click if a GameManager exists.
 */
#include "shell/BackToMainMenuButtonUI.h"

#include "shell/GameManager.h"

void BackToMainMenuButtonUI::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->ShowMainMenu();
}
