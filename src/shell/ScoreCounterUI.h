// Shows the score of the game being played; rebinds to the current game after every save of the
// player's progress. TopScoreCounterUI shows the best score instead.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "shell/NumberUI.h"

class GameState;

class ScoreCounterUI : public Component {
    COMPONENT(ScoreCounterUI)
  public:
    std::shared_ptr<GameState> currentGameState;
    Ref<NumberUI> numberUI;

    virtual int64_t Value() const;
    void Start() override;
    void OnDestroy() override;
    void Refresh();
    void ShowValue();

  private:
    ScopedConnection progressConnection_;
    ScopedConnection stateConnection_;
};
