// The board framework under every game: the grid of bricks and its rectangle on screen,
// cell <-> position geometry, neighbourhoods, booster targeting, the shared destroy effect, game
// over, the first-frame set-up, the guard against callbacks of an earlier game and the saved
// board layout. BaseGameController<> is this abstract base; the board shell (shell/BoardShell.h)
// adds the panels, and BaseGameController<TState> (shell/BaseGameController.h) binds it to the
// game's state class.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundCollection.h"
#include "audio/SoundId.h"
#include "board/BoosterType.h"
#include "board/Grid.h"
#include "board/LessonGate.h"
#include "board/NumberedBrick.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "progress/ReplayInput.h"

class FigureController;
class GameState;

template <typename TGameState = void>
class BaseGameController;

template <>
class BaseGameController<void> : public Component {
  public:
    using Callback = std::function<void()>;

    bool debug = false;
    Event<> OnGameOverEvent;
    Cell bricksCount{0, 0};            // columns, rows
    Ref<GameObject> fieldTransform;    // bricks are its children, anchored at its lower left
    Ref<NumberedBrick> brickTemplate;  // only its pivot is read here
    Ref<SoundCollection> soundCollection;
    Grid<Ref<NumberedBrick>> field;
    bool isBoosterSelected = false;
    bool isProcessingBooster = false;
    BoosterType boosterType = BoosterType::Undo;
    std::string destroyVfx = "VFXs/DestroyVFX";
    int HighlightSortingOrder = 3;
    // Set by a running lesson; never copied, so every board starts open.
    LessonGate lessonGate;

    BaseGameController() = default;
    // Designer fields only: a copy starts with no board, no state and no subscriptions.
    BaseGameController(const BaseGameController& o);

    virtual void StartGame() = 0;
    // Resets and saves the current game's state; games rebuild their board after it.
    virtual void RestartGame();
    virtual void SaveGame() = 0;
    virtual void OnGameOver();
    // Up to four neighbours on the board: up, down, left, right.
    virtual std::vector<Cell> GetAdjacentCoords(Cell coords) const;
    // Anchored position (from the board's lower left) of a brick that sits in cell `coords`.
    virtual Vec2 GetBlockAnchoredPosition(Vec2 coords) const;

    // Booster targeting: raises the targets of `type` above the dimmer, or restores them.
    virtual void HighlightBoosterTarget(BoosterType type, bool active);
    virtual void HighlightField(bool active);
    virtual void HighlightBlocks(bool active);
    // While a booster is armed, hands the tapped brick, background cell, figure or game piece to
    // BoosterExecute.
    virtual void OnClickHighlightedTarget(Component* target);
    // The common execution, given by the board shell (boosters/BoosterExecution).
    virtual void BoosterExecute(Component* target) = 0;
    virtual void HighlightFigures(bool active) {}
    virtual void AddGameState() = 0;
    virtual void OnBoostersComplete() { isProcessingBooster = false; }
    virtual void OnFigureRemoved(FigureController* figure) {}
    // The tray slot of a figure, -1 when the board has no tray or the figure is in none.
    virtual int FigureSlotOf(const FigureController* figure) const { return -1; }
    // A move the rules took, kept with the round so it can be played again.
    void RecordInput(const ReplayInput& input);
    virtual void OnClearGame() {}

    virtual bool IsEmptyField() const;
    virtual bool IsNoSpaceLeft() const;
    virtual void ClearField();

    // The game's state (null before the first frame).
    virtual GameState* State() const = 0;

    // Every start of a game goes through here (the first frame, a restart, an undo): whatever
    // the previous game left pending is dropped, "GameStart" is reported with the board's name,
    // then StartGame.
    void BeginGame();
    // A callback that runs only while the game that made it is still the board's, and only while
    // the board lives.
    Callback Guard(Callback fn);
    // Makes every guarded callback made so far stale.
    void DropPendingCallbacks() { ++generation_; }
    unsigned Generation() const { return generation_; }

    // The board as saved: entry x · rows + y, 0 for an empty cell.
    std::vector<int64_t> FieldNumbers() const;
    static size_t SavedIndex(Cell c, int rows) { return size_t(c.x) * size_t(rows) + size_t(c.y); }
    // Calls `spawn` for every brick of a saved board, x outer, y inner; false (nothing spawned)
    // when the saved board is empty or of another size.
    bool ForEachSavedBrick(const std::vector<int64_t>& saved,
                           const std::function<void(Cell, int64_t)>& spawn) const;

    // The neighbours, then the diagonal ones; a board with its own neighbourhood may replace it.
    virtual std::vector<Cell> GetAdjacentAreaCoords(Cell coords) const;
    Vec2 GetBlockSize() const;
    Vec2 GetWorldBrickSize() const;
    // The cell under a world position; halves round to the even cell; may lie off the board.
    Cell BrickPositionToCoords(Vec3 position, Vec2 pivot) const;
    // Virtual for boards whose cells are not a square grid.
    virtual Cell GetCoords(const Block* brick) const;
    // Where a group of blocks would land, and whether every cell is on the board and free.
    bool TryGetCoords(const std::vector<Ref<Block>>& blocks, std::vector<Cell>& coords) const;
    // A copy of `original` on the board, one cell in size and anchored in cell `c`.
    GameObject* InstantiateInCell(const GameObject& original, Cell c);
    // The destroy effect alone (the explosion booster adds the blast, boosters/BoosterExecution).
    void SpawnDestroyAnimation(Cell coords, Callback onComplete);
    void SetSortingOrder(GameObject* obj, bool active);
    bool InField(Cell c) const { return field.InBounds(c); }

    void Start() override;

  protected:
    // The game's own furniture (background cells, trays, buttons), made before the state is read.
    virtual void BuildBoard() {}
    // Looks up the state under the board's name, or creates and registers one.
    virtual void FetchGameState() = 0;
    // Whether the state can be played by this game's rules (board size, numbers of its kind and
    // range, tray shape), undo snapshots included; false with a reason. A state that fails is
    // reset before the first game begins, which then deals a new game as over any save it
    // cannot restore.
    virtual bool CheckLoadedState(std::string* why) const { return true; }
    // Clears what the board shows before a fresh game; games add their trays and previews.
    virtual void ResetBoard() { ClearField(); }
    // An empty grid of bricksCount cells.
    void CreateField();
    void PlaySound(SoundId id) const;

  private:
    void DropBrokenState();

    unsigned generation_ = 0;
};
