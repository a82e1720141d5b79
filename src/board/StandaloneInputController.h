// Arrow keys as commands: left, right and down, several in one frame in that order.
#pragma once
#include "board/InputController.h"

class StandaloneInputController : public InputController {
    COMPONENT(StandaloneInputController)
  public:
    void Update() override;
    bool WantsFrames() const override { return false; }  // reads key events
};
