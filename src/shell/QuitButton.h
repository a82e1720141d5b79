// Quits the app when the button on its object is clicked.
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

class QuitButton : public Component {
    COMPONENT(QuitButton)
  public:
    void Start() override;

  private:
    ScopedConnection click_;
};
