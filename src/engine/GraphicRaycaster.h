// Marks a Canvas whose subtree receives pointer input; content adds it beside raised canvases.
#pragma once
#include "engine/Component.h"

class GraphicRaycaster : public Component {
    COMPONENT(GraphicRaycaster)
};
