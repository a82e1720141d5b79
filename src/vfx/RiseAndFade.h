// The motion of a floating effect each time it becomes active: a pop in, a rise, then a fade out.
#pragma once
#include "engine/Component.h"
#include "engine/Tween.h"

class RiseAndFade : public Component {
    COMPONENT(RiseAndFade)
  public:
    float rise = 220;       // canvas units
    float duration = 1.4f;  // seconds
    float fadeDelay = 0.7f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Sequence sequence_;
};
