// One star of the rating prompt: its button and the lit star drawn over it.
#pragma once
#include "engine/Button.h"
#include "engine/Component.h"

class StarButton : public Component {
    COMPONENT(StarButton)
  public:
    Ref<Button> button;
    Ref<GameObject> highlighStarGO;

    void Awake() override;
    void SetHighlighted(bool on);
    bool IsHighlighted() const;
};
