// The start menu of Make10: play or go back.
#pragma once
#include "shell/GameMenuUI.h"

class Menu_Make10 : public GameMenuUI {
    COMPONENT(Menu_Make10)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
