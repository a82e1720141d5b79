// The X2Blocks board: the player aims a column on the tap strip, the launcher's block flies up it
// one cell per step and lands; equal neighbours merge into higher powers of two, gravity packs the
// columns towards the top row and the chain repeats. Set-up, spawning and saving live in
// GameController_X2Block.cpp, aiming, flight and landing in _Flight.cpp, the merge chain in
// _Merge.cpp, the boosters and the end of a game in _Boosters.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/FieldPresetSO.h"
#include "games/x2blocks/GameState_X2Block.h"
#include "games/x2blocks/X2Block.h"
#include "games/x2blocks/X2BlockRules.h"
#include "shell/BaseGameController.h"

class Block;
class Menu_X2Blocks;
class NewBlockUnlockedPopup;

class GameController_X2Block : public BaseGameController<GameState_X2Block> {
    COMPONENT(GameController_X2Block)
  public:
    struct BlockPath {
        Ref<X2Block> block;
        std::vector<Cell> paths;
    };

    // Designer fields.
    float flySpeed = 40;  // cells per second
    Ref<GameObject> fieldBackGround;
    Ref<GameObject> readyBlockParent;
    Ref<GameObject> columnsParent;
    Ref<Block> columnTemplate;
    float columnHeightInset = 220;  // the column backgrounds are this much shorter than the field
    Vec2 nextBlockPosition{-130, 36};
    Ref<NewBlockUnlockedPopup> newBlockUnlockedPopup;
    int64_t minNumberForUnlock = 512;

    // Runtime state.
    Ref<X2Block> nextBlock;
    Ref<X2Block> readyBlock;
    // The next block's number, drawn at the launch: stored while the old one slides into the
    // launcher, before the new preview is shown.
    int64_t drawnNextNumber = 0;
    bool isReadyBlockAvailable = false;
    Ref<X2Block> indicatorBlock;
    Cell coordsCurrentBrick;
    Cell beginCoordsMoveUp;
    float timeSinceMoveUp = 0;
    bool isMovingUpCurrentBlock = false;
    int blockSpawnCount = 0;
    bool isMerging = false, isNormalizing = false, isLanding = false;
    int mergeComboCount = 0;
    int animateCount = 0;
    std::vector<Cell> mergingCoordinateList;
    std::vector<Cell> swapCoordinateList;
    float mergeSfxPitchOriginal = 1;

    GameController_X2Block() { design.themePath = "Themes/ThemeSO_X2Blocks"; }
    GameController_X2Block(const GameController_X2Block& o);

    static GameController_X2Block* Instance() { return instance_.Get(); }

    X2Block* CurrentBlock() const { return currentBlock.Get(); }
    int64_t HighestNumber() const { return highestNumber; }
    bool IsAnimating() const { return isMerging || isLanding || isNormalizing || isProcessingBooster; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // Frames are needed only while a launched block climbs its column.
    bool WantsFrames() const override { return isMovingUpCurrentBlock; }

    bool LoadGame() override;
    void ShowMenu() override;
    void OnClearGame() override;
    bool IsNoSpaceLeft() const override;

    // Turn flow.
    void OnTouchDrag(int column);
    void OnTouchUp();
    bool CanMoveUpReadyBlock();
    void MoveCurrentBlockUp();
    X2Block* SpawnBlock(Cell cell, int64_t number);
    // The preset's blocks, each at its cell (entries off the board or not a block are skipped).
    void SpawnBlocks(const FieldPresetSO& preset);
    void SpawnReadyBlock(const std::string& type, int64_t number);
    int64_t GetRandomMultipleOfTwo() const;
    int64_t GetHighestNumberInField() const;
    static int GetColorIndexByNumber(int64_t number) { return X2BlockRules::ColorIndexByNumber(number); }
    void UpdateHighestNumberInMenu();
    void ShowIndicatorBlock(int column);
    void HideIndicatorBlock();
    // The board as numbers, 0 for an empty cell.
    X2BlockRules::Numbers Numbers() const;

    // Merge chain.
    void Merge(std::vector<Cell> centerCoordinateList, std::function<void()> onComplete);
    void AnimateMerge(std::shared_ptr<std::vector<BlockPath>> paths, std::function<void()> done);
    void Normalize(std::function<void(std::vector<Cell>)> done);
    std::vector<Cell> GetAllBlocksWithTheSameNumber(const std::vector<Cell>& cells) const;
    bool IsNewBlockUnlocked();
    void ShowNewBlockUnlockedPopup();
    void ProcessMergeComboCount(int count);

    // Boosters: Swap and ClearBlock take a board block as their target.
    void HighlightBoosterTarget(BoosterType type, bool active) override;
    void HighlightField(bool active) override;
    void HighlightBlocks(bool active) override;
    void OnClickHighlightedTarget(Component* target) override;
    void BoosterExecute(Component* target) override;
    void ProcessSwap(Block* block);
    void OnBoostersComplete() override;
    void OnClosingBoosterPopup();

    // Tutorial hooks (and SpawnBlocks, SpawnReadyBlock, lessonGate).
    void ShowUnNeedUiInTutorial(bool active) { ControlUnNeedUIsInTutorial(active); }
    // The board and the launcher emptied and a new game dealt in their place (the tutorial's end).
    void DealAfresh();
    // No block flying, landing or merging, and the ready block in the launcher.
    bool IsAtRest() const { return !IsAnimating() && !isMovingUpCurrentBlock && isReadyBlockAvailable; }
    bool IsMoveRunning() const override { return !IsAtRest() || swapCoordinateList.size() == 2; }

    // Aiming by keys and by swipes on the launcher: left and right move the aimed column, down,
    // Enter, Space or a tap on the launcher launch into it. With a booster armed the cursor walks
    // the board's cells instead. Defined in _Keys.cpp.
    Cell KeyGridSize() const override;
    Rect KeyCellRect(Cell c) const override;
    bool KeyOwnsCommand(KeyCode key) const override;
    void OnKeyFocus(bool onBoard) override;
    void OnKeyPlay(Cell c) override;
    void AimBy(int step);
    void LaunchAimed();
    int AimedColumn() const { return aimColumn; }

  protected:
    void PrepareStart() override;
    // A fresh launcher.
    void DealNewGame() override;
    void WriteState() override;
    bool IsStuck() override { return IsNoSpaceLeft(); }
    // At game over the state is stored as the last turn saved it.
    bool WritesBoardAtGameOver() const override { return false; }
    void BuildBoard() override;
    void ResetBoard() override;
    bool CheckLoadedState(std::string* why) const override;
    BoosterRow::Reactions BoosterReactions() override;

  private:
    struct MergeStep;
    struct MergeGroupRun;

    WaveAlgorithm::Adjacent Adjacency() const;
    void PlaceInField(X2Block* block, Cell cell);
    void WireClicks(X2Block* block);
    void CreateColumns();
    void CreateIndicatorBlock();
    void Land();
    void OnLanded(Cell cell);
    void OnTurnComplete();
    void StartChainFromLanding(Cell landed);
    void CompleteGroup(std::shared_ptr<MergeStep> step, std::shared_ptr<MergeGroupRun> group);
    void AfterMergingAnimation(std::shared_ptr<MergeStep> step);
    void EndChain(std::function<void()> onComplete);
    void PlayMergeStepSound();
    void ShowPoints(const X2Block* block, int64_t points);
    void ResetMergePitch();
    void DestroyLauncherBlocks();
    void StopTurn();
    void SetScore(int64_t value);
    void AddScore(int64_t points);
    void StopSwapBlinking();
    Menu_X2Blocks* Menu() const;

    static inline Ref<GameController_X2Block> instance_;
    Ref<X2Block> currentBlock;
    int64_t highestNumber = 2;
    ScopedConnection upConnection, dragConnection, leftConnection, rightConnection, downConnection;
    int aimColumn = 0;
    bool Aiming() const { return !isBoosterSelected; }
    void ShowAim();
};
