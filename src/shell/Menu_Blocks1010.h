// The start menu of Blocks1010: play or go back.
#pragma once
#include "shell/GameMenuUI.h"

class Menu_Blocks1010 : public GameMenuUI {
    COMPONENT(Menu_Blocks1010)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
