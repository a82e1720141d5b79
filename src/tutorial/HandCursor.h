// The pointing hand of the board tutorials, with a ripple under its fingertip for taps.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace Vantrel {

class HandCursor : public Component {
    COMPONENT(HandCursor)
  public:
    HandCursor() = default;
    HandCursor(const HandCursor& o) : Component(o), touchEffectGO(o.touchEffectGO), animator(o.animator) {}

    Ref<GameObject> touchEffectGO;
    Ref<Animator> animator;

    void Awake() override;
    void ShowTouchEffect();
    void HideTouchEffect();

    // Puts the fingertip on a world point and shows the hand.
    void ShowAt(Vec2 world);
    void Hide();
    // Glides the fingertip to a world point (the demonstration loops).
    Tween GlideTo(Vec2 world, float seconds);

  private:
    Tween glide;
};

}  // namespace Vantrel
