// Starts loading the main scene on the loader scene's first frame.
#pragma once
#include "engine/Component.h"

class WelcomeScene : public Component {
    COMPONENT(WelcomeScene)
  public:
    void Start() override;
};
