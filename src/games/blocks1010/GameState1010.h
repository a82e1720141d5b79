// The saved game of Blocks1010: the base state plus the tray (figure, rotation and colour of every
// slot) and a tray snapshot beside each base undo snapshot.
#pragma once
#include <vector>

#include "games/blocks1010/Save1010.h"
#include "progress/GameState.h"

class GameState1010 : public GameState {
  public:
    // Copies in and out, so the controller's arrays never alias the state.
    std::vector<int> GetFigures() const { return figures; }
    std::vector<float> GetFigureRotations() const { return figureRotations; }
    std::vector<int> GetFigureIndexes() const { return figureIndexes; }
    void SetFigures(const std::vector<int>& value, const std::vector<int>& indexes,
                    const std::vector<float>& rotations);
    const std::vector<Save1010>& Saves() const { return saves; }

    void AddGameStateToSaveList() override;
    bool UndoGameState() override;
    void ClearSave() override;

  protected:
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;
    void OwnLists(std::vector<OwnList>& out) override;

  private:
    std::vector<Save1010> saves;
    size_t savesKept = 0;
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<int> figureIndexes;
};
