// The start menu of ColorRings: play or go back.
#pragma once
#include "shell/GameMenuUI.h"

class Menu_ColorRings : public GameMenuUI {
    COMPONENT(Menu_ColorRings)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
