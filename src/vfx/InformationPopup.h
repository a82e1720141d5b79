// A floating text (rewards, combos): its label shows the text it is initialized with, on a
// backing sized to the text so it reads over any board.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"

class InformationPopup : public Component {
    COMPONENT(InformationPopup)
  public:
    Ref<Text> contentText;
    Ref<Image> backing;           // optional
    Vec2 backingPadding{56, 28};  // canvas units around the text

    void Awake() override;
    void Initialize(const std::string& content);
};
