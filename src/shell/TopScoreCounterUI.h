// Shows the best score of the game being played.
#pragma once
#include "shell/ScoreCounterUI.h"

class TopScoreCounterUI : public ScoreCounterUI {
    COMPONENT(TopScoreCounterUI)
  public:
    int64_t Value() const override;
};
