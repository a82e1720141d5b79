// The tray of a figure game, shared by every board that drags figures onto its grid: the slots'
// pointer wiring, laying a new figure out, the fit test, greying the figures that fit nowhere,
// drop validation, and the figures' part in boosters (raised as targets, thrown away, the tray
// dealt again). The game keeps its catalogue, its numbers or colours, and what a drop does.
//
//   figureTray.Attach(*this, figureControllers, {
//       .onPointerDown = ..., .onPointerDrag = ..., .onPointerUp = ...,
//       .onSlotEmptied = [this](int slot) { currentFigures[slot] = -1; },
//       .deal = [this] { SpawnFigures(); },         // fills every empty slot
//       .afterRemoved = nullptr,                     // e.g. a game-over check
//   });
#pragma once
#include <functional>
#include <vector>

#include "board/FigureController.h"
#include "board/FigureFit.h"
#include "board/NumberedBrick.h"
#include "engine/Tween.h"

template <typename TGameState>
class BaseGameController;

class FigureTray {
  public:
    using Board = BaseGameController<void>;
    using Slots = std::vector<Ref<FigureController>>;

    // The tint of a figure that fits nowhere.
    static constexpr Color kGrey{0.3529412f, 0.3529412f, 0.3529412f, 1};

    struct Reactions {
        std::function<void(FigureController*)> onPointerDown;
        std::function<void(FigureController*)> onPointerDrag;
        std::function<void(FigureController*)> onPointerUp;
        std::function<void(int slot)> onSlotEmptied;  // the game marks the slot empty in its arrays
        std::function<void()> deal;                   // fills every empty slot
        std::function<void()> afterRemoved;           // after a figure was thrown away
    };

    FigureTray() = default;
    // A copy is not attached: it belongs to the board it is copied into.
    FigureTray(const FigureTray&) {}
    FigureTray& operator=(const FigureTray&) = delete;

    // Binds the slots' pointer events and their taps (handed to an armed booster); call once,
    // when the board starts. `slots` is the board's own field and outlives the tray's use of it.
    void Attach(Board& board, Slots& slots, Reactions reactions);

    int SlotOf(const FigureController* figure) const;
    bool AllEmpty() const;
    // The figure being held (pressed and not yet let go), if any.
    FigureController* Held() const { return held.Get(); }

    // Lays a new figure out in `slot`: every cell of a rows x columns shape (displayed row i from
    // the bottom, column j) for which `has(i, j)` holds becomes a copy of `brickTemplate` in the
    // figure's 3 x 3 grid, first among its children, and `init` gives it its number and colours,
    // in block order. Then the figure turns by `rotation` and grows from nothing to its resting
    // scale in `growTime`. Nothing happens off the tray or on a slot that holds blocks.
    FigureController* Build(int slot, const NumberedBrick& brickTemplate, int rows, int columns,
                            const std::function<bool(int i, int j)>& has,
                            const std::function<void(NumberedBrick& block, int i, int j)>& init,
                            float rotation, float growTime);

    // The board as occupancy, and a figure's cell offsets as it is turned now.
    FigureFit::Occupancy Occupancy() const;
    static std::vector<Cell> Offsets(const FigureController& figure);
    bool CanPlace(const FigureController& figure) const;
    bool CanPlace(int x, int y, const FigureController& figure) const;
    // Restores the colours of the figures that fit somewhere and greys the others; true when the
    // tray holds figures and none of them fits (the game is over).
    bool GreyUnplaceable() const;

    // Puts a figure where its owner last showed it, so what is tested is what the player sees.
    static void SyncPosition(FigureController& figure);
    // A let-go figure: the board cells under its blocks, when all are on the board and free;
    // otherwise false and the MoveBack sound (the figure glides home by itself).
    bool ValidateDrop(FigureController& figure, std::vector<Cell>& cells);
    // After the game took a figure's blocks onto the board: the slot is empty and back home.
    void Empty(FigureController& figure);
    // Destroys every figure's blocks and puts every slot home (a new game, an undo).
    void Clear();

    // Key play: the figure in `slot` leaves the tray and follows the cursor (another held one
    // goes back); false when the slot is empty or blocked.
    bool PickUp(int slot);
    int KeyHeldSlot() const { return keyHeld; }
    FigureController* KeyHeld() const;
    // Carries the held figure so that its first cell (offset (0, 0)) covers the world rectangle
    // `cell`, raised by `lift` of a cell (under half a cell, so it still lands there).
    void HoldOver(Rect cell, float lift = 0);
    // The same over board cell `at`, the figure faded where it cannot drop, so what it covers
    // shows through.
    void HoldOver(Cell at, Rect cell, float lift = 0);
    // The held figure's cell offsets, and whether it may drop with its first cell on `at`.
    std::vector<Cell> KeyHeldOffsets() const;
    bool KeyHeldFits(Cell at) const;
    static constexpr float kNoFitAlpha = 0.5f;
    // Ends the glide, so the drop is tested where the figure is shown to land.
    void SnapHeld();
    void PutBack();

    // Booster targets: blocked from dragging, their bricks deaf, the slots raised and tappable.
    void HighlightFigures(bool active);
    // A figure thrown away by the booster: its slot is marked empty; a tray left empty is dealt
    // again, and so is the slot when the game was over (a paid rescue must leave a move).
    void OnFigureRemoved(FigureController* figure);

  private:
    void Bind(FigureController& figure);
    Ref<Board> board;
    Slots* slots = nullptr;
    Reactions reactions;
    Ref<FigureController> held;
    int keyHeld = -1;
    std::vector<Tween> growTweens;
};
