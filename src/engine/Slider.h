// A horizontal value control: dragging or tapping its track sets a value between min and max;
// the fill rectangle's right anchor and the handle follow the value.
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
    COMPONENT(Slider)
  public:
    Slider() = default;
    Slider(const Slider& o)
        : Component(o),
          minValue(o.minValue),
          maxValue(o.maxValue),
          wholeNumbers(o.wholeNumbers),
          interactable(o.interactable),
          fillRect(o.fillRect),
          handleRect(o.handleRect),
          value_(o.value_) {}
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<GameObject> fillRect;    // stretched from the left to the value
    Ref<GameObject> handleRect;  // anchored at the value
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // raises onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    // One key step: a whole number, or a twentieth of the range; raises onValueChanged.
    void Step(int steps);
    float normalizedValue() const;

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override { SetFromPointer(e); }
    void OnDrag(PointerEventData& e) override { SetFromPointer(e); }

  private:
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();
    float Clamp(float v) const;
    float value_ = 0;
};
