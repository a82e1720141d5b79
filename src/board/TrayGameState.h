// The saved game of a tray game (figures dragged from a tray onto the grid): the base state plus
// the tray (figure, turn and the game's own value of every slot) and a tray snapshot beside each
// base undo snapshot. The game names and orders the fields in its stored text.
#pragma once
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "progress/GameState.h"
#include "progress/StoredList.h"

// The tray at one undo snapshot.
template <typename Slot>
struct TraySave {
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<Slot> slots;
};

namespace TrayText {
// A float array under `key` (integers accepted); missing leaves `out`, a value that is no finite
// number fails with a reason.
bool ReadFloatArray(const Json& obj, const char* key, std::vector<float>& out, std::string* error);
}  // namespace TrayText

template <typename TSlot, typename TSave>
class TrayGameState : public GameState {
  public:
    using Slot = TSlot;

    // Copies in and out, so the controller's arrays never alias the state.
    std::vector<int> GetFigures() const { return figures; }
    std::vector<float> GetFigureRotations() const { return figureRotations; }
    std::vector<Slot> GetSlots() const { return slots; }
    void SetFigures(const std::vector<int>& value, const std::vector<Slot>& slotValues,
                    const std::vector<float>& rotations) {
        figures = value;
        slots = slotValues;
        figureRotations = rotations;
    }
    const StoredList<TSave>& Saves() const { return saves; }

    void AddGameStateToSaveList() override {
        GameState::AddGameStateToSaveList();
        TSave save;
        save.figures = figures;
        save.figureRotations = figureRotations;
        save.slots = slots;
        saves.push_back(std::move(save));
    }
    bool UndoGameState() override {
        if (!GameState::UndoGameState()) return false;
        // A state read from an older text may hold fewer tray snapshots; the board snapshot
        // still counts.
        TSave last;
        if (!saves.Pop(last)) {
            OnSavePopped();
            return true;
        }
        figures = std::move(last.figures);
        figureRotations = std::move(last.figureRotations);
        slots = std::move(last.slots);
        OnSavePopped();
        return true;
    }
    void ClearSave() override {
        GameState::ClearSave();
        saves.clear();
    }

  protected:
    // After an undo took the newest tray snapshot off the list.
    virtual void OnSavePopped() {}

    // A game that journals it entry by entry lets its older entries go to the file.
    StoredList<TSave> saves;
    std::vector<int> figures;
    std::vector<float> figureRotations;
    std::vector<Slot> slots;
};
