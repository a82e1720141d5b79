// The saved game of ColorRings: the base state, then the undo snapshots of the cells and piece,
// the nine cells (cell (x, y) at x * rows + y), the piece in the tray and the colours in play.
#pragma once
#include <cstddef>
#include <vector>

#include "games/colorrings/ColorRingSave.h"
#include "games/colorrings/ColorRingState.h"
#include "progress/GameState.h"
#include "progress/StoredList.h"

class GameState_ColorRings : public GameState {
  public:
    // Copies in and out, so the board's arrays never alias the state.
    std::vector<ColorRingState> GetRings() const { return rings; }
    void SetRings(const std::vector<ColorRingState>& value) { rings = value; }
    std::vector<int> GetNextRings() const { return nextRing; }
    void SetNextRings(const std::vector<int>& value) { nextRing = value; }
    int32_t Colors() const { return colors; }
    void SetColors(int32_t value) { colors = value; }
    const StoredList<ColorRingSave>& Saves() const { return saves; }

    // The base snapshot, then the stored cells and piece as they were last saved.
    void AddGameStateToSaveList() override;
    bool UndoGameState() override;
    void ClearSave() override;

  protected:
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;
    // The snapshots are stored entry by entry, so a move writes only its own.
    void OwnLists(std::vector<OwnList>& out) override;

  private:
    StoredList<ColorRingSave> saves;
    size_t savesKept = 0;
    std::vector<ColorRingState> rings;
    std::vector<int> nextRing;
    int32_t colors = 0;
};
