// The diamond reward effect: shows "+" and the amount.
#pragma once
#include "engine/Component.h"
#include "engine/Text.h"

class DiamonVFX : public Component {
    COMPONENT(DiamonVFX)
  public:
    Ref<Text> countText;

    void Awake() override;
    void Initialize(int diamonCount);
};
