// Opens its address in the system browser when the button on its object is clicked.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class OpenUrlButton : public Component {
    COMPONENT(OpenUrlButton)
  public:
    std::string url;
    void Start() override;

  private:
    ScopedConnection click_;
};
