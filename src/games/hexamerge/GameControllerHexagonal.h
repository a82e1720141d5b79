// The HexaMerge board: powers of two on hexagonal cells in columns, odd columns shifted up half a
// cell. The player selects a block, then an empty cell; the block travels there along the
// shortest free path, a group of at least three equal numbers merges into it, the two previews
// drop on random empty cells (each may merge in turn) and a fresh pair is drawn. Game over when
// the board is full. Set-up, geometry and saving live here, the turn in _Turn.cpp, boosters, the
// end of a game and the tutorial hooks in _Boosters.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/FieldPresetSO.h"
#include "board/PathMerge.h"
#include "games/hexamerge/HexaMergeRules.h"
#include "progress/GameState.h"
#include "shell/BaseGameController.h"

class GameControllerHexagonal : public BaseGameController<GameState> {
    COMPONENT(GameControllerHexagonal)
  public:
    using BrickPath = PathMerge::BrickPath;
    using CellsCallback = std::function<void(std::vector<Cell>)>;

    // (true, its cell) when a block is selected, (false, the target) when a target is chosen.
    Event<bool, Cell> ClickOnBlockEvent;
    int blocksToMerge = 3;
    int nextBlocksCount = 2;
    Ref<Block> emptyBlockTemplate;
    Ref<GameObject> nextBlocksParent;
    // Raised when the chosen cell cannot be reached.
    Event<> NoPath;
    // Preview blocks sit this far apart in their holder, in brick widths.
    float nextBlocksSpacing = 1.15f;

    // Runtime state.
    Ref<NumberedBrick> currentBrick;
    Cell currentBrickCoords{-1, -1};
    std::vector<Ref<NumberedBrick>> nextBricks;
    bool isAnimating = false;

    static GameControllerHexagonal* Instance() { return instance_.Get(); }

    GameControllerHexagonal() {
        design.themePath = "Themes/ThemeSO_HexaMerge";
        destroyVfx = "VFXs/DestroyVFX_Hex";
    }
    GameControllerHexagonal(const GameControllerHexagonal& o);

    void Awake() override;
    void OnDestroy() override;

    bool LoadGame() override;
    // Also takes the blocks that are off the grid while they converge.
    void ClearField() override;

    // Geometry of the shifted columns: w = W / columns, h = H / (rows + 0.5).
    Vec2 GetBlockAnchoredPosition(Vec2 coords) const override;
    std::vector<Cell> GetAdjacentCoords(Cell coords) const override;
    // The blast of the bomb: the six neighbours.
    std::vector<Cell> GetAdjacentAreaCoords(Cell coords) const override;
    // By identity for the board's blocks and cell backgrounds, else the nearest cell centre.
    Cell GetCoords(const Block* block) const override;
    // The size of a brick: a flat-topped hexagon 4/3 of a column wide and one row high, so the
    // columns interlock.
    Vec2 GetHexSize() const;

    void SpawnStartingBlocks();
    void SpawnStartingBlocks(const FieldPresetSO& preset);
    NumberedBrick* SpawnBlock(Cell cell, int64_t number);
    Block* SpawnEmptyBlock(Cell cell);
    void SpawnNextBlocks(const std::vector<int64_t>* values);
    int64_t GetRandomNumber() const { return HexaMergeRules::RandomNumber(); }
    int32_t GetColorIndex(int64_t number) const { return HexaMergeRules::ColorIndex(number); }

    // The turn.
    void NumberBlock_OnPointerClick(Block* block);
    void Block_OnPointerClick(Block* background, Cell cell);
    void Merge(Cell cell, Callback onComplete);
    void AnimateMerge(std::vector<BrickPath> paths, Callback done);
    // No gravity on this board: hands over an empty list at once.
    void Normalize(CellsCallback done);
    void SpawnBlocksFromNextBlocks(Callback done);
    void SpawnNewBlocks(std::vector<int64_t> numbers, Callback done);
    void OnGameOver() override;
    bool IsFieldEmpty() const { return IsEmptyField(); }
    // Whether a move is under way (from the chosen target to the end of the drops).
    bool IsTurnRunning() const { return turnRunning; }
    bool IsMoveRunning() const override { return isAnimating || turnRunning || isProcessingBooster; }

    // Boosters and the end of a game.
    void OnClearGame() override;
    void OnBoostersComplete() override;
    void OnClosingBoosterPopup();
    void OnClosingOutOfMovePopup() { ShowGameOverPanel(); }

    // Tutorial hooks.
    void ClearAllBlocks();
    void ShowUnNeedUiInTutorial(bool active) { ControlUnNeedUIsInTutorial(active); }

    // The key layer: the cursor outlines the hexagon; Enter selects the block under it or sends
    // the selected one there; Escape drops a selection before anything else.
    Rect KeyCellRect(Cell c) const override;
    bool OnKeyPutBack() override;

    // The board as numbers, 0 for an empty cell; the preview numbers in order.
    HexaMergeRules::Numbers Numbers() const;
    std::vector<int64_t> NextNumbers() const;
    Block* EmptyBlockAt(Cell cell) const;

  protected:
    void PrepareStart() override;
    void DealNewGame() override;
    void WriteState() override;
    bool IsStuck() override { return IsNoSpaceLeft(); }
    // At game over the state is stored as the last turn saved it.
    bool WritesBoardAtGameOver() const override { return false; }
    void BuildBoard() override;
    void ResetBoard() override;
    bool CheckLoadedState(std::string* why) const override;
    BoosterRow::Reactions BoosterReactions() override;
    void OnKeyPlay(Cell c) override;
    // An armed booster gets the block in the cell, or the cell itself when it is empty.
    Component* KeyTargetAt(Cell c) const override;

  private:
    WaveAlgorithm::Adjacent Neighbourhood() const {
        return [this](Cell c) { return GetAdjacentCoords(c); };
    }
    Vec2 CellPosition(Cell c) const { return GetBlockAnchoredPosition({float(c.x), float(c.y)}); }
    Cell CellOf(const Block* block) const;
    void PlaceBrick(NumberedBrick& brick, int64_t number);
    void DestroyNextBlocks();
    void DropSelection();
    void OnArrived(Cell target);
    void EndTurn();
    void FinishMerge(Cell cell, Ref<NumberedBrick> merged, int64_t result, Callback onComplete);

    Grid<Ref<Block>> emptyBlocks;
    bool turnRunning = false;
    // The running turn's outcome is stored: leaving the board no longer takes it back.
    bool turnSaved = false;
    static inline Ref<GameControllerHexagonal> instance_;
};
