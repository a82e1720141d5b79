// Clips drawing and input of its children to its rectangle.
#pragma once
#include "engine/Component.h"

class RectMask : public Component {
    COMPONENT(RectMask)
};
