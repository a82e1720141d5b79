// The saved game of Blocks1010: the tray game's state, each slot's value the colour of its
// figure; the tray snapshots are journalled entry by entry.
#pragma once
#include <vector>

#include "board/TrayGameState.h"
#include "games/blocks1010/Save1010.h"

class GameState1010 : public TrayGameState<int, Save1010> {
  public:
    std::vector<int> GetFigureIndexes() const { return slots; }

    void ClearSave() override;

  protected:
    void OnSavePopped() override;
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;
    void OwnLists(std::vector<OwnList>& out) override;

  private:
    size_t savesKept = 0;
};
