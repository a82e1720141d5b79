// A game that lives only in the tests: a 3 x 3 board where a tap adds one to a cell (an empty cell
// gets a 1) up to 3, scoring the new number. Stuck when every cell holds a 3.
#pragma once
#include "engine/Tween.h"
#include "progress/GameState.h"
#include "shell/BaseGameController.h"

class GameController_Tiny : public BaseGameController<GameState> {
    COMPONENT(GameController_Tiny)
  public:
    static constexpr int64_t kTop = 3;
    bool isPopping = false;

    NumberedBrick* SpawnBlock(Cell cell, int64_t number);
    // Adds one to the cell; the move is decided and saved at once, its pop shown after.
    void Tap(Cell cell);

  protected:
    // The board shell's lifecycle asks only these four of a game.
    void PrepareStart() override { isPopping = false; }
    void DealNewGame() override { SpawnBlock({1, 1}, 1); }
    bool LoadGame() override;
    void WriteState() override { gameState->SetField(FieldNumbers()); }
    bool IsStuck() override;
    void OnKeyPlay(Cell c) override { Tap(c); }
    bool CheckLoadedState(std::string* why) const override;

  private:
    Tween pop_;
};
