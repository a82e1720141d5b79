// A pulse: scales between maxScale and minScale and back, forever, while active.
#pragma once
#include "engine/Component.h"
#include "engine/Tween.h"

class Blink : public Component {
    COMPONENT(Blink)
  public:
    float minScale = 0.5f;
    float maxScale = 1;
    float time = 0.5f;
    Ease ease = Ease::Linear;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Sequence sequence_;
};
