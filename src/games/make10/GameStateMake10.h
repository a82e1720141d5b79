// The saved game of Make10: the tray game's state, each slot's value the numbers of its bar's
// blocks.
#pragma once
#include <vector>

#include "board/TrayGameState.h"
#include "games/make10/FigureState.h"
#include "games/make10/Make10Save.h"

class GameStateMake10 : public TrayGameState<FigureState, Make10Save> {
  public:
    std::vector<FigureState> GetFiguresIndexes() const { return slots; }

  protected:
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;
};
