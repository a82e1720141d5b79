// A game's start menu: play the classic game, or go back. Each game's menu is this one under the
// game's own class name.
#pragma once
#include "shell/GameMenuUI.h"

class ClassicMenuUI : public GameMenuUI {
    COMPONENT(ClassicMenuUI)
  public:
    Ref<Button> playClassic;

    void Start() override {
        GameMenuUI::Start();
        WirePlayButton(playClassic);
    }
};
