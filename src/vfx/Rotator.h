// Turns its element about the screen axis at `speed` turns per minute.
#pragma once
#include "engine/Component.h"

class Rotator : public Component {
    COMPONENT(Rotator)
  public:
    float speed = 20;
    void Update() override;
};
