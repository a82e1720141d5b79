// A floating text (rewards, combos): its label shows the text it is initialized with.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

class InformationPopup : public Component {
    COMPONENT(InformationPopup)
  public:
    Ref<Text> contentText;

    void Awake() override;
    void Initialize(const std::string& content);
};
