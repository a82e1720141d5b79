// Shows a game's best score (e.g. on its main-menu card), read again each time it is shown.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

class BestScoreLabel : public Component {
    COMPONENT(BestScoreLabel)
  public:
    std::string gameId;
    std::string prefix = "Best ";
    Ref<Text> label;

    void OnEnable() override;
    void Refresh();
};
