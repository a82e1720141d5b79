// Shows a game's best score (e.g. on its main-menu card), read again each time it is shown and
// whenever the player's progress is saved or reset while it is.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"

class BestScoreLabel : public Component {
    COMPONENT(BestScoreLabel)
  public:
    std::string gameId;
    std::string prefix = "Best ";
    Ref<Text> label;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

  private:
    ScopedConnection updated_;
};
