// The sum shown beside a board row or under a board column: it pops when its value changes, lights
// up while the line is over the target and flashes when the line makes the target exactly.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Text.h"

class NumberCounter : public Component {
    COMPONENT(NumberCounter)
  public:
    static constexpr const char* On = "On";

    Ref<Text> label;
    Ref<Text> highlightedLabel;     // the same value, drawn on a lit background where it reads better
    Ref<GameObject> highlightedBG;  // shown while the line is over the target
    Ref<GameObject> targetBG;       // shown while the line makes the target exactly
    Ref<Animator> animator;

    NumberCounter() = default;
    // Designer fields only: a copy starts at 0.
    NumberCounter(const NumberCounter& o)
        : Component(o),
          label(o.label),
          highlightedLabel(o.highlightedLabel),
          highlightedBG(o.highlightedBG),
          targetBG(o.targetBG),
          animator(o.animator) {}

    void Awake() override;
    // Shows `value`, unless it is already shown: the label, the "On" pop, the over-target light
    // (value > maxValue) and the target flash (value == maxValue).
    void UpdateValue(int value, int maxValue);
    int Value() const { return value; }

  private:
    int value = 0;
};
