// Shows the diamond balance and follows every save of the player's progress.
#pragma once
#include "engine/Event.h"
#include "shell/NumberUI.h"

class DiamonsCounterUI : public NumberUI {
    COMPONENT(DiamonsCounterUI)
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

  private:
    ScopedConnection updated_;
};
