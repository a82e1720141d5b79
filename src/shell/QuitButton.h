// Quits the app when the button on its object is clicked, once the player confirmed.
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
