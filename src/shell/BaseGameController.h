// The class every game's controller derives from: the board shell bound to the game's state
// class, which it looks up under the board's name (or creates and registers) on the first frame.
#pragma once
#include <memory>

#include "progress/PlayerProgress.h"
#include "shell/BoardShell.h"

template <typename TGameState>
class BaseGameController : public BoardShell {
  public:
    using GameStateType = TGameState;
    std::shared_ptr<TGameState> gameState;

    BaseGameController() = default;
    BaseGameController(const BaseGameController& o) : BoardShell(o) {}

    void AddGameState() override {
        if (gameState) gameState->AddGameStateToSaveList();
    }
    GameState* State() const override { return gameState.get(); }

  protected:
    void FetchGameState() override {
        PlayerProgress& progress = PlayerProgress::Current();
        gameState = progress.GetGameState<TGameState>(name());
        if (gameState) return;
        gameState = std::make_shared<TGameState>();
        progress.SetGameState(name(), gameState);
    }
};
