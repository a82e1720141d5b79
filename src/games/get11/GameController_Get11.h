// Get11Blocks: a full board of small numbers; tapping a group of equal neighbours merges it into
// the tapped brick, one higher, and the board falls and refills from above. Game over when no
// brick has an equal neighbour.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/BaseGameController.h"
#include "board/ThemeSO.h"
#include "boosters/BoosterRow.h"
#include "games/get11/Get11Rules.h"
#include "progress/GameState.h"

class GameOverPanelUI;
class Menu_Get11;

class GameController_Get11 : public BaseGameController<GameState> {
    COMPONENT(GameController_Get11)
  public:
    // A converging brick and the cells it still has to travel.
    struct BlockPath {
        Ref<NumberedBrick> brick;
        std::vector<Cell> path;
    };
    using CellsCallback = std::function<void(std::vector<Cell>)>;

    // The tapped cell, whenever a tap starts a merge attempt (the tutorial listens).
    Event<Cell> OnMerge;
    // The booster buttons, blocker panel, last-chance panel and the watch-ad group.
    BoosterRow boosterRow;
    Ref<Menu_Get11> menuPopup;
    Ref<GameOverPanelUI> gameOverPanelUI;
    Ref<GameObject> bestScoreBarGO;
    Ref<GameObject> diamonBarGO;
    std::shared_ptr<const ThemeSO> themeSO;
    bool isAnimating = false;
    bool isMerging = false;

    static GameController_Get11* Instance() { return instance_.Get(); }

    GameController_Get11() = default;
    GameController_Get11(const GameController_Get11& o);

    void Awake() override;

    void StartGame() override;
    virtual bool LoadGame();
    void SaveGame() override;
    void RestartGame() override;
    // Also takes the bricks that are off the grid while they converge.
    void ClearField() override;
    void ShowMenu() override;

    void SpawnStartingBlocks();
    NumberedBrick* SpawnBlock(Cell cell, int64_t number);
    int64_t GetRandomNumber() const;
    int32_t GetColorIndex(int64_t number) const { return int32_t(number); }

    void OnClick(Block* block);
    void Merge(Cell cell, Callback onComplete);
    void AnimateMerge(std::vector<BlockPath> paths, Callback done);
    void Normalize(CellsCallback done);
    void SpawnNewBlocks(Callback done);
    void CheckGameOver();
    void OnGameOver() override;
    void ControlUnNeedUIsInTutorial(bool active);

    // Boosters aimed at bricks raise the whole board: every tap then reaches the board.
    void HighlightBlocks(bool active) override { HighlightField(active); }
    void OnBoostersComplete() override;
    void OnBoosterSelected(const BoosterPreset& preset) { boosterRow.OnBoosterSelected(preset); }
    void DeselectBooster() { boosterRow.DeselectBooster(); }
    void OnCloseBoosterPopup();
    void OnCloseOutOfMovePopup();

    // The board as numbers, 0 for an empty cell.
    Get11Rules::Numbers Numbers() const;
    Cell CellOf(const Block* block) const;

  protected:
    void BuildBoard() override;
    bool CheckLoadedState(std::string* why) const override;

  private:
    WaveAlgorithm::Adjacent Neighbourhood() const {
        return [this](Cell c) { return GetAdjacentCoords(c); };
    }
    Vec2 CellPosition(Cell c) const { return GetBlockAnchoredPosition({float(c.x), float(c.y)}); }
    void ShowPlayUi(bool active);
    void AttachBoosterRow();
    void ConvergeRound(std::vector<BlockPath> paths, Callback done);
    void FinishMerge(Ref<NumberedBrick> tapped, int64_t addedScore, Callback onComplete);
    // A completion that still belongs to the game on the board: a restart or an undo deals a new
    // one, and what the old one left pending is dropped.
    Callback Guarded(Callback fn);

    int boardGeneration = 0;
    static inline Ref<GameController_Get11> instance_;
};
