// The start menu of HexaMerge: play or go back.
#pragma once
#include "shell/GameMenuUI.h"

class Menu_HexaMerge : public GameMenuUI {
    COMPONENT(Menu_HexaMerge)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
