/*
 * Passes the click to the game manager; without one nothing happens.
 */
#include "shell/ReplayGameButtonUI.h"

#include "shell/GameManager.h"

void ReplayGameButtonUI::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->ReplayCurrentGame();
}
