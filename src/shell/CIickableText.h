// A rich-text label whose links open in the system browser when tapped.
#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"

class CIickableText : public Component, public IPointerClickHandler {
    COMPONENT(CIickableText)
  public:
    Ref<Text> linkTextComponent;

    void Start() override;
    void OnPointerClick(PointerEventData& e) override;
    // The link under a screen point (pixels, origin bottom-left), or "" when none.
    std::string LinkAt(Vec2 screenPoint) const;
};
