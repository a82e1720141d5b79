// The start menu of Get11Blocks: play or go back.
#pragma once
#include "shell/GameMenuUI.h"

class Menu_Get11 : public GameMenuUI {
    COMPONENT(Menu_Get11)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
