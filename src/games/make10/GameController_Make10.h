// Make10: short numbered bars are dragged from a tray onto the board; a row or column whose numbers
// add up to exactly 10 slides into one brick, which becomes a 10 and vanishes (+10), and the
// removal may complete further lines in the same chain. One point per placed block; a chain of
// two merges or more pays a diamond per merge. The game is over when no tray figure fits anywhere.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/FieldPresetSO.h"
#include "board/FigureController.h"
#include "board/FigureTray.h"
#include "board/TrayGame.h"
#include "engine/Routine.h"
#include "games/make10/FigureMake10SO.h"
#include "games/make10/FiguresMake10.h"
#include "games/make10/GameStateMake10.h"
#include "games/make10/Make10Rules.h"
#include "games/make10/NumberCounter.h"
#include "shell/BaseGameController.h"
#include "vfx/ObjectPool.h"

class GameController_Make10 : public TrayGame<BaseGameController<GameStateMake10>, FiguresMake10> {
    COMPONENT(GameController_Make10)
  public:
    // One brick on its way to the anchor of a merge, and the cells it still has to pass.
    struct BrickPath {
        Ref<NumberedBrick> brick;
        std::vector<Cell> path;
    };
    // Raised when a figure was dropped on a valid spot (the tutorial listens).
    Event<> OnFigurePointerUp;
    Ref<Block> emptyBrickTemplate;
    Ref<GameObject> numbersParent;  // the counters' rectangle: the board's, not clipped by it
    Ref<NumberCounter> numberCounterTemplate;
    int minValue = 1;
    int maxValue = 6;
    int maxNumber = 10;
    Ref<GameObject> diamonRewardTemplate;
    Ref<GameObject> informationPopupTemplate;

    std::vector<int> figuresArray;
    std::vector<float> figureRotationsArray;
    Grid<Ref<Block>> emptyBlocks;
    bool isAnimating = false;
    bool IsMoveRunning() const override { return isAnimating || isProcessingBooster; }
    int mergeComboCount = 0;
    std::vector<Ref<NumberCounter>> rawNumbers;     // one per row, right of the board
    std::vector<Ref<NumberCounter>> columnNumbers;  // one per column, under the board

    static GameController_Make10* Instance() { return instance_.Get(); }

    GameController_Make10() { design.themePath = "Themes/ThemeSO_Make10"; }
    GameController_Make10(const GameController_Make10& o);

    void Awake() override;
    void OnDestroy() override;
    // Keeps the cells under a held figure shaded while it is still rising to the finger.
    void Update() override;
    bool WantsFrames() const override { return figureTray.Held() != nullptr; }

    void OnGameOver() override;

    void SpawnEmptyBlock(Cell coords);
    NumberedBrick* SpawnBlock(Cell coords, int64_t index);
    int32_t GetColorIndex(int64_t number) const { return int32_t(number - 1); }
    void SpawnBorderNumbers();
    void UpdateCounters();
    void SpawnFigures() override;
    // `indexes`: the numbers of the blocks in block order (a saved or tutorial figure); blocks
    // beyond them, or all with none, get numbers drawn so that no bar reaches maxNumber alone.
    void SpawnFigure(int figureControllerIndex, int figureIndex, float rotation,
                     const std::vector<int>& indexes = {});
    void SpawnFigure(int figureControllerIndex, const FigureMake10SO& figure);
    bool CanPlaceFigure(const FigureController& figure) const { return figureTray.CanPlace(figure); }
    bool CanPlaceFigure(int x, int y, const FigureController& figure) const {
        return figureTray.CanPlace(x, y, figure);
    }

    // Lines and merges.
    int GetBrickLines(Cell coords, std::vector<Cell>& coordsToMerge) const;
    void CheckLines(const std::vector<Ref<NumberedBrick>>& bricks, Callback onComplete);
    void CheckLines(Callback onComplete);
    void Merge(Cell toMerge, std::vector<Cell> coordsToMerge, Callback onComplete);
    Routine AnimateMerge(std::vector<BrickPath> brickPaths, Callback onComplete);
    void AnimateMerge(BrickPath brickPath, Callback onComplete);
    void ProcessMergeComboCount(int count);
    void SpawnDiamonsReward(int amount, Vec2 position);

    // Boosters: the row does the selection; these are this game's reactions.
    void OnBoostersComplete() override;

    // Tutorial hooks (and the shell's ControlUnNeedUIsInTutorial, which ShowUnNeedUiInTutorial is).
    void SpawnTutorialBlocks(const FieldPresetSO& fieldPreset);
    void ClearAllBlocks();
    void ShowUnNeedUiInTutorial(bool active) { ControlUnNeedUIsInTutorial(active); }

    // Keys: 1, 2, 3 or Tab pick a bar up, the arrows carry it over the board, Enter drops it.
    bool OnKeyPutBack() override;

    void FigureController_OnPointerDownEvent(FigureController* figure) override;
    void FigureController_OnPointerDragEvent(FigureController* figure) override;
    void FigureController_OnPointerUpEvent(FigureController* figure) override;

    // The board as numbers, 0 for an empty cell.
    Make10Rules::Numbers Numbers() const;

  protected:
    void PrepareStart() override;
    void DealNewGame() override;
    std::vector<int>& TrayFigures() override { return figuresArray; }
    std::vector<float>& TrayRotations() override { return figureRotationsArray; }
    // The numbers of the bar's blocks, none for an empty slot.
    FigureState SlotValue(const FigureController* figure) const override;
    void BuildSlot(int slot, int figure, float rotation, const FigureState& numbers) override {
        SpawnFigure(slot, figure, rotation, numbers.State);
    }
    void RestoreBrick(Cell c, int64_t number) override { SpawnBlock(c, number); }
    void OnBricksRestored() override { UpdateCounters(); }
    // The last bar's drop settles before the game-over panels come.
    float GameOverDelay() const override { return 0.5f; }
    void BuildBoard() override;
    void ResetBoard() override;
    bool CheckLoadedState(std::string* why) const override;
    BoosterRow::Reactions BoosterReactions() override;
    // Enter drops the bar held by keys.
    void OnKeyPlay(Cell c) override;
    // An armed booster aims at the cell's brick, or at its background cell when it is empty.
    Component* KeyTargetAt(Cell c) const override;

  private:
    Make10Rules::Limits Limits() const { return {minValue, maxValue, maxNumber}; }
    WaveAlgorithm::Adjacent Neighbourhood() const {
        return [this](Cell c) { return GetAdjacentCoords(c); };
    }
    Vec2 CellPosition(Cell c) const { return GetBlockAnchoredPosition({float(c.x), float(c.y)}); }
    void RefreshPreview(FigureController& figure);
    void ClearCellHighlights();
    std::vector<Ref<NumberedBrick>> PlaceBlocks(FigureController& figure, const std::vector<Cell>& cells);
    void FinishDrop();
    void FinishMerge(Ref<NumberedBrick> anchor, Callback onComplete);
    void StepAlong(Ref<NumberedBrick> brick, std::vector<Cell> path, Callback onComplete);
    void CheckGameOverLater(float delay);
    NumberCounter* SpawnCounter(const std::string& name, Vec2 position);

    ObjectPool pool;
    std::vector<Cell> previewCells;
    static inline Ref<GameController_Make10> instance_;
};
