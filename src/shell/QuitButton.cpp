#include "shell/QuitButton.h"

#include "engine/Button.h"
#include "shell/MainMenuUI.h"

void QuitButton::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // Asked first, as Escape on the main menu asks.
    click_ = button->onClick.Subscribe([] {
        if (!MainMenuUI::AskToQuit()) MainMenuUI::Quit();
    });
}
