// Base of the small buttons that call the session manager: the click of the button (its own
// button when none is set) runs OnClick.
#pragma once
#include "engine/Button.h"
#include "engine/Component.h"

class ButtonUI : public Component {
  public:
    Ref<Button> button;

    void Awake() override;
    virtual void OnClick() = 0;

  private:
    ScopedConnection click_;
};
