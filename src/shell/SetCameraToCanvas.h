// Binds a screen layer to the main camera. There is one camera (the window), so binding means
// the layer draws at its own sorting order on the window canvas.
#pragma once
#include "engine/Canvas.h"
#include "engine/Component.h"

class SetCameraToCanvas : public Component {
    COMPONENT(SetCameraToCanvas)
  public:
    Ref<Canvas> canvas;
    Canvas* GetCanvas();
    void Start() override;
};
