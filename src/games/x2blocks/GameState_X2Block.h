// The saved game of X2Blocks: the base state plus the numbers of the launcher's ready block
// and of the preview block beside it.
#pragma once
#include <cstdint>

#include "progress/GameState.h"

class GameState_X2Block : public GameState {
  public:
    int64_t ReadyBlockNumber() const { return readyBlockNumber; }
    void SetReadyBlockNumber(int64_t value) { readyBlockNumber = value; }
    int64_t NextBlockNumber() const { return nextBlockNumber; }
    void SetNextBlockNumber(int64_t value) { nextBlockNumber = value; }

    void ClearSave() override { GameState::ClearSave(); }

  protected:
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;

  private:
    int64_t readyBlockNumber = 0;
    int64_t nextBlockNumber = 2;
};
