// Pauses the game and opens the pause panel.
#pragma once
#include "shell/ButtonUI.h"

class PauseButtonUI : public ButtonUI {
    COMPONENT(PauseButtonUI)
  public:
    void OnClick() override;
};
