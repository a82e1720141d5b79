// The saved game of Make10: the base state plus the tray (rotation, catalogue figure and block
// numbers of every slot) and a tray snapshot beside each base undo snapshot.
#pragma once
#include <vector>

#include "games/make10/FigureState.h"
#include "games/make10/Make10Save.h"
#include "progress/GameState.h"

class GameStateMake10 : public GameState {
  public:
    // Copies in and out, so the controller's arrays never alias the state.
    std::vector<int> GetFigures() const { return figures; }
    std::vector<float> GetFigureRotations() const { return figureRotations; }
    std::vector<FigureState> GetFiguresIndexes() const { return figureStates; }
    void SetFigures(const std::vector<int>& value, const std::vector<FigureState>& indexes,
                    const std::vector<float>& rotations);
    const std::vector<Make10Save>& Saves() const { return saves; }

    void AddGameStateToSaveList() override;
    bool UndoGameState() override;
    void ClearSave() override;

  protected:
    void WriteFields(Json& j) const override;
    bool ReadFields(const Json& j, std::string* error) override;

  private:
    std::vector<Make10Save> saves;
    std::vector<float> figureRotations;
    std::vector<int> figures;
    std::vector<FigureState> figureStates;
};
