// Blocks1010: three figures are dragged from a tray onto a 10 x 10 board; full rows and columns
// clear, one point per cell; a drop that clears two or more lines pays a diamond per line. The
// game is over when no tray figure fits anywhere.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/BaseGameController.h"
#include "board/FigureController.h"
#include "board/ThemeSO.h"
#include "boosters/BoosterRow.h"
#include "engine/Tween.h"
#include "games/blocks1010/Blocks1010Rules.h"
#include "games/blocks1010/GameState1010.h"
#include "shell/GameOverPanelUI.h"
#include "shell/Menu_Blocks1010.h"

class GameController_1010Blocks : public BaseGameController<GameState1010> {
    COMPONENT(GameController_1010Blocks)
  public:
    // One brick of a designer-set opening layout (the tutorial's).
    struct StartingBlock {
        Cell coordinate;
        int64_t number = 0;
    };
    // The board's tutorial, when it has one: its manager answers these.
    struct TutorialHooks {
        std::function<bool()> isTutorialCompleted;
        std::function<bool()> inTutorial;
        std::function<void()> beginTutorial;
        explicit operator bool() const { return bool(isTutorialCompleted); }
    };

    static constexpr Color kGrey{0.3529412f, 0.3529412f, 0.3529412f, 1};

    // Raised when a figure was dropped on a valid spot (the tutorial listens).
    Event<> OnFigurePointerUp;
    Ref<NumberedBrick> emptyBrickTemplate;
    std::vector<Ref<FigureController>> figureControllers;
    // The booster buttons, blocker panel and last-chance panel (with its presets and holder).
    BoosterRow boosterRow;
    Ref<Menu_Blocks1010> menuPopup;
    Ref<GameOverPanelUI> gameOverPanelUI;
    Ref<GameObject> bestScoreBarGO;
    Ref<GameObject> diamonBarGO;
    Ref<GameObject> watchAdsGroup;
    TutorialHooks tutorialManager;

    std::vector<int> currentFigures;
    std::vector<float> currentFigureRotations;
    Grid<Ref<NumberedBrick>> emptyBlocks;
    std::shared_ptr<const ThemeSO> themeSO;

    static GameController_1010Blocks* Instance() { return instance_.Get(); }

    GameController_1010Blocks() = default;
    GameController_1010Blocks(const GameController_1010Blocks& o);

    void Awake() override;
    void OnDestroy() override;

    void StartGame() override;
    void RestartGame() override;
    void SaveGame() override;
    virtual bool LoadGame();
    void ShowMenu() override;
    void OnGameOver() override;
    void CheckGameOver();

    // Boosters: the row does the selection; these are this game's reactions.
    void OnBoosterSelected(const BoosterPreset& preset) { boosterRow.OnBoosterSelected(preset); }
    void DeselectBooster() { boosterRow.DeselectBooster(); }
    void HighlightFigures(bool active) override;
    void OnBoostersComplete() override;
    void OnFigureRemoved(FigureController* figure) override;
    void OnClearGame() override;
    void OnCloseBoosterPopup();
    void OnCloseOutOfMovePopup();

    void SpawnEmptyBlock(Cell coords);
    NumberedBrick* SpawnBlock(Cell coords, int64_t index);
    void SpawnFigures();
    void SpawnFigure(int figureControllerIndex, int figureIndex, float figureRotation, int colorIndex);
    int GetRandomNumber() const;
    bool CanPlaceFigure(const FigureController& figure) const;
    bool CanPlaceFigure(int x, int y, const FigureController& figure) const;
    // Cells of the full lines, each once, and how many lines they make.
    std::vector<Cell> GetBlocksInMatchedLines(int& totalLines) const;
    Routine DestroyMatchedLines(std::vector<Cell> bricksToDestroy, Callback onCompleted);
    void HighlightMatchingBlocks(const std::vector<Cell>& nextPlacedBlockCoordsList,
                                 const std::vector<Ref<Block>>& draggingBlocks);
    void SpawnDiamonsReward(int amount, Vec2 worldPosition);

    // Tutorial hooks.
    Routine SpawnStartingBlocks(std::vector<StartingBlock> blocks);
    void ClearAllBlocks();
    void ControlUnNeedUIsInTutorial(bool active);

    // The board as occupancy, and a figure's cell offsets as it is turned now.
    Blocks1010Rules::Occupancy Occupancy() const;
    std::vector<Cell> FigureOffsets(const FigureController& figure) const;
    int SlotOf(const FigureController* figure) const;
    bool IsDropPending() const { return pendingDrops > 0; }

    void FigureController_OnPointerDownEvent(FigureController* figure);
    // Keeps the landing preview under a held figure while it is still rising to the finger.
    void Update() override;
    bool WantsFrames() const override { return bool(heldFigure_); }
    void FigureController_OnPointerDragEvent(FigureController* figure);
    void FigureController_OnPointerUpEvent(FigureController* figure);

  protected:
    void BuildBoard() override;
    void ResetBoard() override;

  private:
    Ref<FigureController> heldFigure_;
    std::vector<Cell> previewCells_;
    bool previewShown_ = false;
    void RefreshPreview(FigureController& figure, bool force);
    bool TutorialRunning() const {
        return tutorialManager && tutorialManager.inTutorial && tutorialManager.inTutorial();
    }
    bool TutorialPending() const { return tutorialManager && !tutorialManager.isTutorialCompleted(); }
    void BindFigure(FigureController& figure);
    void AttachBoosterRow();
    void ClearCellHighlights();
    void ClearBrickHighlights();
    // Puts a figure where its owner last showed it, so what is tested is what the player sees.
    static void SyncFigurePosition(FigureController& figure);
    void PlaceBlocks(FigureController& figure, const std::vector<Cell>& cells);
    void ResolveDrop(Vec2 dropPosition);
    void FinishDrop(int lines, Vec2 dropPosition);
    void ClearFigures();
    // A completion that still belongs to the game on the board: a restart deals a new one.
    Callback Guarded(Callback fn);

    int boardGeneration = 0;
    int pendingDrops = 0;
    std::vector<Tween> spawnTweens;
    static inline Ref<GameController_1010Blocks> instance_;
};
