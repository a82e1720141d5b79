// Opens the statistics panel for the game it names (a main menu card, a game's start menu).
#pragma once
#include "shell/ButtonUI.h"
#include "shell/GameName.h"

class StatisticsButtonUI : public ButtonUI {
    COMPONENT(StatisticsButtonUI)
  public:
    GameName gameName = GameName::X2Blocks;
    void OnClick() override;
    // The panel for `game`, as its registry row describes it; false when there is no panel or row.
    static bool Open(GameName game);
};
