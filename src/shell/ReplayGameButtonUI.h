// Rebuilds the current game's board, keeping its saved game.
#pragma once
#include "shell/ButtonUI.h"

class ReplayGameButtonUI : public ButtonUI {
    COMPONENT(ReplayGameButtonUI)
  public:
    void OnClick() override;
};
