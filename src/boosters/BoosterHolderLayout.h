// Lines up the booster buttons made under a holder: a centred horizontal row, in child order,
// squeezed together when they would overflow the holder.
#pragma once
#include "engine/Component.h"

class BoosterHolderLayout : public Component {
    COMPONENT(BoosterHolderLayout)
  public:
    float spacing = 32;

    void LateUpdate() override { Apply(); }
    bool WantsFrames() const override { return false; }  // lays out what others changed
    // Places the active children now.
    void Apply();
};
