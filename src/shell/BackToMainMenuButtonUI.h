// Leaves for the main menu.
#pragma once
#include "shell/ButtonUI.h"

class BackToMainMenuButtonUI : public ButtonUI {
    COMPONENT(BackToMainMenuButtonUI)
  public:
    void OnClick() override;
};
