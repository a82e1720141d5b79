// One coloured ring layer of a ring stack: its picture and the animations that show a new colour
// and fade a cleared ring away.
#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Image.h"

class Ring : public Component {
    COMPONENT(Ring)
  public:
    static constexpr const char* fadeTrigger = "Fade";
    static constexpr const char* colorTrigger = "SetColor";

    Ref<Image> image;
    Ref<Animator> animator;

    Ring() = default;
    // Designer fields only; a copy shows nothing until it is given a colour.
    Ring(const Ring& o) : Component(o), image(o.image), animator(o.animator) {}

    void Awake() override;
    // Sets the colour and plays the colour animation.
    void SetColor(Color color);
    // Fully transparent, at rest.
    void Clear();
    // Plays the fade; the picture keeps its colour until it is given another.
    void Fade();
    // Holds a colour and is not fading.
    bool IsShown() const { return shown_; }

  private:
    void Fire(const char* trigger);
    bool shown_ = false;
};
