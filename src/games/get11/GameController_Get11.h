// Get11Blocks: a full board of small numbers; tapping a group of equal neighbours merges it into
// the tapped brick, one higher, and the board falls and refills from above. Game over when no
// brick has an equal neighbour.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/FieldPresetSO.h"
#include "board/PathMerge.h"
#include "engine/Tween.h"
#include "games/get11/Get11Rules.h"
#include "progress/GameState.h"
#include "shell/BaseGameController.h"

class GameController_Get11 : public BaseGameController<GameState> {
    COMPONENT(GameController_Get11)
  public:
    using BlockPath = PathMerge::BrickPath;
    using CellsCallback = std::function<void(std::vector<Cell>)>;

    // The tapped cell, whenever a tap starts a merge attempt (the tutorial listens).
    Event<Cell> OnMerge;
    bool isAnimating = false;
    bool isMerging = false;
    bool IsMoveRunning() const override { return isAnimating || isMerging || isProcessingBooster; }

    static GameController_Get11* Instance() { return instance_.Get(); }

    GameController_Get11() { design.themePath = "Themes/ThemeSO_Get11Blocks"; }

    void Awake() override;

    bool LoadGame() override;
    // Also takes the bricks that are off the grid while they converge.
    void ClearField() override;

    void SpawnStartingBlocks();
    // The tutorial's fixed board: the preset's numbers at their cells (entries off the board or
    // out of range are skipped), score 0, saved.
    void SpawnStartingBlocks(const FieldPresetSO& fieldPreset);
    // Whether a tap on the cell would merge a group.
    bool MergesAt(Cell cell) const {
        return Get11Rules::PlanMerge(Numbers(), cell, Neighbourhood()).Merges();
    }
    bool IsAtRest() const { return !isAnimating && !isMerging && !isProcessingBooster; }
    NumberedBrick* SpawnBlock(Cell cell, int64_t number);
    int64_t GetRandomNumber() const;
    int32_t GetColorIndex(int64_t number) const { return int32_t(number); }

    void OnClick(Block* block);
    void Merge(Cell cell, Callback onComplete);
    void AnimateMerge(std::vector<BlockPath> paths, Callback done);
    void Normalize(CellsCallback done);
    void SpawnNewBlocks(Callback done);
    void OnGameOver() override;

    // Boosters aimed at bricks raise the whole board: every tap then reaches the board.
    void HighlightBlocks(bool active) override { HighlightField(active); }
    void OnBoostersComplete() override;
    void OnCloseBoosterPopup();

    // The board as numbers, 0 for an empty cell.
    Get11Rules::Numbers Numbers() const;
    Cell CellOf(const Block* block) const;

  protected:
    void PrepareStart() override;
    void DealNewGame() override;
    void WriteState() override;
    // Stuck when no two equal neighbours are left.
    bool IsStuck() override;
    // At game over the state is stored as the last turn saved it.
    bool WritesBoardAtGameOver() const override { return false; }
    BoosterRow::Reactions BoosterReactions() override;
    // Enter on a brick taps it.
    void OnKeyPlay(Cell c) override;
    bool CheckLoadedState(std::string* why) const override;

  private:
    WaveAlgorithm::Adjacent Neighbourhood() const {
        return [this](Cell c) { return GetAdjacentCoords(c); };
    }
    Vec2 CellPosition(Cell c) const { return GetBlockAnchoredPosition({float(c.x), float(c.y)}); }
    void ShowPlayUi(bool active);
    void FinishMerge(Ref<NumberedBrick> tapped, int64_t addedScore, Callback onComplete);
    void ShakeNoMove(NumberedBrick* brick);

    Tween shake_;
    static inline Ref<GameController_Get11> instance_;
};
