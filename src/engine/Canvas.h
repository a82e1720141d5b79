// Sorting: a Canvas with overrideSorting draws (and catches input) with its own sortingOrder,
// lifting its subtree above others, e.g. a board cell raised above a dimmer.
#pragma once
#include "engine/Component.h"

class Canvas : public Component {
    COMPONENT(Canvas)
  public:
    bool overrideSorting = false;
    int sortingOrder = 0;
};
