// Fades a whole subtree and switches its input.
#pragma once
#include "engine/Component.h"

class CanvasGroup : public Component {
    COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
