// A pressable control: onClick on a click, a little squeeze while pressed, dimmed when not
// interactable (or inside a non-interactable CanvasGroup).
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    COMPONENT(Button)
  public:
    Button() = default;
    Button(const Button& o)
        : Component(o),
          interactable(o.interactable),
          pressScale(o.pressScale),
          keyNavigable(o.keyNavigable),
          targetGraphic(o.targetGraphic) {}
    bool interactable = true;
    float pressScale = 0.94f;
    // Whether the keys' focus stops on it (a hidden developer button does not).
    bool keyNavigable = true;
    Ref<Graphic> targetGraphic;  // dimmed when not interactable; the object's first graphic when unset
    Event<> onClick;

    bool IsInteractable() const;
    // A press without a pointer (a key or a pad): the same squeeze, then onClick. False when the
    // button is not interactable.
    bool Press();
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    Vec3 restScale_{1, 1, 1};
    bool pressed_ = false;
    bool dimmed_ = false;
    float baseAlpha_ = 1;
    Tween pressTween_;
};
