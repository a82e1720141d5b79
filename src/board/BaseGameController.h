// The board controller every game derives from: the grid of bricks and its rectangle on screen,
// cell <-> position geometry, neighbourhoods, the shared destroy effect, game over, restart and
// the first-frame set-up. BaseGameController<> is the abstract base; BaseGameController<TState>
// binds it to the game's state class.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundCollection.h"
#include "audio/SoundId.h"
#include "board/Grid.h"
#include "board/NumberedBrick.h"
#include "boosters/BoosterExecution.h"
#include "boosters/BoosterType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "progress/PlayerProgress.h"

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

    // Booster targeting and the common execution; they live in boosters/BoosterExecution.
    virtual void HighlightBoosterTarget(BoosterType type, bool active) {
        BoosterExecution::HighlightBoosterTarget(*this, type, active);
    }
    virtual void HighlightField(bool active) { BoosterExecution::HighlightField(*this, active); }
    virtual void HighlightBlocks(bool active) { BoosterExecution::HighlightBlocks(*this, active); }
    // `target` is the tapped brick, background cell, figure or game piece.
    virtual void OnClickHighlightedTarget(Component* target) {
        BoosterExecution::OnClickHighlightedTarget(*this, target);
    }
    virtual void BoosterExecute(Component* target) { BoosterExecution::Execute(*this, target); }
    virtual void HighlightFigures(bool active) {}
    virtual void AddGameState() = 0;
    virtual void OnBoostersComplete() { isProcessingBooster = false; }
    virtual void OnFigureRemoved(FigureController* figure) {}
    virtual void OnClearGame() {}

    virtual bool IsEmptyField() const;
    virtual bool IsNoSpaceLeft() const;
    virtual void ClearField();

    // The event hub's commands, answered while this board is active.
    virtual void ShowMenu() = 0;
    // Back to the game's menu with a fresh game behind it.
    virtual void EndGame();

    // The game's state (null before the first frame).
    virtual GameState* State() const = 0;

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
    void AnimateDestroy(Cell coords, Callback onComplete);
    void SpawnDestroyAnimation(Cell coords, Callback onComplete);
    void SetSortingOrder(GameObject* obj, bool active);
    bool InField(Cell c) const { return field.InBounds(c); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The game's own furniture (background cells, trays, buttons), made before the state is read.
    virtual void BuildBoard() {}
    // Looks up the state under the board's name, or creates and registers one.
    virtual void FetchGameState() = 0;
    // Clears what the board shows before a fresh game; games add their trays and previews.
    virtual void ResetBoard() { ClearField(); }
    // An empty grid of bricksCount cells.
    void CreateField();
    void PlaySound(SoundId id) const;
    // Covers the screen, deals a fresh game behind the cover, then uncovers it.
    void RebuildBehindFade();
    void NewGameOnBoard();

  private:
    ScopedConnection showMenuConnection, restartConnection, endGameConnection;
};

template <typename TGameState>
class BaseGameController : public BaseGameController<void> {
  public:
    std::shared_ptr<TGameState> gameState;

    BaseGameController() = default;
    BaseGameController(const BaseGameController& o) : BaseGameController<void>(o) {}

    void AddGameState() override {
        if (gameState) gameState->AddGameStateToSaveList();
    }
    GameState* State() const override { return gameState.get(); }

  protected:
    void FetchGameState() override {
        PlayerProgress& progress = PlayerProgress::Current();
        gameState = progress.GetGameState<TGameState>(name());
        if (gameState) return;
        gameState = std::make_shared<TGameState>();
        progress.SetGameState(name(), gameState);
    }
};
