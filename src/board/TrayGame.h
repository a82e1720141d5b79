// What every tray game's controller repeats (figures dragged from a tray onto the grid: Blocks1010,
// Make10): the tray's slots and their wiring, the tray emptied before each start, a new game's
// deal, the restore of the board and the tray, the tray written back into the state, the end of a
// game when no figure fits, and the figures' part in boosters and keys.
//
// `Base` is the game's board base (the shell's BaseGameController<State>, whose lifecycle hooks
// these answer); `Catalogue` the game's figure catalogue. The game keeps its own tray arrays,
// how a figure is built and what a slot holds beside its figure (a colour, the block numbers).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/SoundId.h"
#include "board/BoosterType.h"
#include "board/FigureController.h"
#include "board/FigureTray.h"
#include "progress/ReplayInput.h"

template <typename Base, typename Catalogue>
class TrayGame : public Base {
  public:
    using Slot = typename Base::GameStateType::Slot;

    std::vector<Ref<FigureController>> figureControllers;

    TrayGame() = default;
    TrayGame(const TrayGame& o) : Base(o), figureControllers(o.figureControllers) {}

    // The stored board and tray. A tray of another length keeps the restored bricks: a new tray
    // is dealt beside them. A stored tray with no figure at all is dealt anew.
    bool LoadGame() override {
        auto& state = this->gameState;
        if (!state) return false;
        if (!this->ForEachSavedBrick(state->GetField(), [this](Cell c, int64_t n) { RestoreBrick(c, n); }))
            return false;
        OnBricksRestored();
        std::vector<int> figures = state->GetFigures();
        const std::vector<float> rotations = state->GetFigureRotations();
        const std::vector<Slot> values = state->GetSlots();
        const size_t slots = figureControllers.size();
        if (figures.size() != slots || rotations.size() != slots || values.size() != slots) return false;
        for (size_t i = 0; i < slots; ++i) {
            // A figure the catalogue does not have leaves its slot empty rather than building nothing.
            if (!Catalogue::IsValidIndex(figures[i])) figures[i] = -1;
            if (figures[i] >= 0) BuildSlot(int(i), figures[i], rotations[i], values[i]);
        }
        TrayFigures() = figures;
        TrayRotations() = rotations;
        if (figureTray.AllEmpty()) SpawnFigures();
        // Stored at once: a tray dealt here is the one a relaunch shows, and a start is counted.
        this->SaveGame();
        return true;
    }
    // Fills every empty slot.
    virtual void SpawnFigures() = 0;

    virtual void FigureController_OnPointerDownEvent(FigureController* figure) = 0;
    virtual void FigureController_OnPointerDragEvent(FigureController* figure) = 0;
    virtual void FigureController_OnPointerUpEvent(FigureController* figure) = 0;

    // Boosters: the figures as targets, thrown away, cleared with the board.
    void HighlightFigures(bool active) override { figureTray.HighlightFigures(active); }
    void OnFigureRemoved(FigureController* figure) override { figureTray.OnFigureRemoved(figure); }
    void OnClearGame() override { figureTray.Clear(); }
    int SlotOf(const FigureController* figure) const { return figureTray.SlotOf(figure); }
    int FigureSlotOf(const FigureController* figure) const override { return SlotOf(figure); }

    // Keys: a slot's figure is picked up (or, with RemoveFigure armed, thrown away) and carried
    // over the board raised a little, so the landing cells show under it.
    int KeyTraySize() const override { return int(figureControllers.size()); }
    int KeyHeldSlot() const override { return figureTray.KeyHeldSlot(); }
    std::vector<Cell> KeyHeldFootprint() const override { return figureTray.KeyHeldOffsets(); }
    bool KeyHeldFits(Cell c) const override { return figureTray.KeyHeldFits(c); }
    bool OnKeyPick(int slot, Cell cursor) override {
        if (slot < 0 || slot >= int(figureControllers.size())) return false;
        FigureController* figure = figureControllers[size_t(slot)].Get();
        if (!figure || figure->blocks.empty()) return false;
        if (this->isBoosterSelected) {
            if (this->boosterType != BoosterType::RemoveFigure) return false;
            this->OnClickHighlightedTarget(figure);
            return true;
        }
        if (!CanPickUp() || !figureTray.PickUp(slot)) return false;
        this->PlaySound(SoundId::Click);
        OnKeyCursorMoved(cursor);
        return true;
    }
    void OnKeyCursorMoved(Cell c) override {
        if (figureTray.KeyHeldSlot() < 0) return;
        figureTray.HoldOver(c, this->KeyCellRect(c), kKeyLift);
    }

  protected:
    static constexpr float kKeyLift = 0.3f;

    // The game's arrays of the tray: every slot's catalogue figure (-1: empty) and its turn.
    virtual std::vector<int>& TrayFigures() = 0;
    virtual std::vector<float>& TrayRotations() = 0;
    // What the slot's figure holds beside its shape, as stored; the figure may be missing.
    virtual Slot SlotValue(const FigureController* figure) const = 0;
    // Builds a restored figure in its slot.
    virtual void BuildSlot(int slot, int figure, float rotation, const Slot& value) = 0;
    // Lays a restored brick on the board.
    virtual void RestoreBrick(Cell c, int64_t number) = 0;
    // After the restored bricks are laid, before the tray.
    virtual void OnBricksRestored() {}
    // Whether a figure may be picked up by keys now.
    virtual bool CanPickUp() const { return true; }

    // Binds the slots' pointer events; `afterRemoved` runs after a booster threw a figure away.
    void AttachTray(std::function<void()> afterRemoved) {
        figureTray.Attach(
            *this, figureControllers,
            {
                .onPointerDown = [this](FigureController* f) { FigureController_OnPointerDownEvent(f); },
                .onPointerDrag = [this](FigureController* f) { FigureController_OnPointerDragEvent(f); },
                .onPointerUp = [this](FigureController* f) { FigureController_OnPointerUpEvent(f); },
                .onSlotEmptied =
                    [this](int slot) {
                        std::vector<int>& figures = TrayFigures();
                        if (slot < int(figures.size())) figures[size_t(slot)] = -1;
                    },
                .deal = [this] { SpawnFigures(); },
                .afterRemoved = std::move(afterRemoved),
            });
    }

    // An empty tray before every start, a lesson's included.
    void PrepareStart() override {
        const size_t slots = figureControllers.size();
        TrayFigures().assign(slots, -1);
        TrayRotations().assign(slots, 0.f);
    }
    void DealNewGame() override { SpawnFigures(); }
    void WriteState() override {
        auto& state = this->gameState;
        state->SetField(this->FieldNumbers());
        std::vector<Slot> values;
        for (const auto& figure : figureControllers) values.push_back(SlotValue(figure.Get()));
        state->SetFigures(TrayFigures(), values, TrayRotations());
    }
    // A drop is kept as its slot and the lowest, leftmost cell it covers: where the key layer holds
    // a figure, so the drop plays again through the keys.
    void RecordDrop(const FigureController& figure, const std::vector<Cell>& cells) {
        if (cells.empty()) return;
        Cell least = cells[0];
        for (Cell c : cells) least = {std::min(least.x, c.x), std::min(least.y, c.y)};
        this->RecordInput({ReplayInputKind::Drop, SlotOf(&figure), least.x, least.y});
    }
    // Greys the figures that fit nowhere; stuck when none fits.
    bool IsStuck() override { return figureTray.GreyUnplaceable(); }

    FigureTray figureTray;
};
