// Starts the game it names.
#pragma once
#include "shell/ButtonUI.h"
#include "shell/GameName.h"

class GameSelectButtonUI : public ButtonUI {
    COMPONENT(GameSelectButtonUI)
  public:
    GameName gameName = GameName::X2Blocks;
    void OnClick() override;
};
