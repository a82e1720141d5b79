// Blocks1010: three figures are dragged from a tray onto a 10 x 10 board; full rows and columns
// clear, one point per cell; a drop that clears two or more lines pays a diamond per line. The
// game is over when no tray figure fits anywhere.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/FieldPresetSO.h"
#include "board/FigureController.h"
#include "board/FigureTray.h"
#include "board/TrayGame.h"
#include "games/blocks1010/Blocks1010Rules.h"
#include "games/blocks1010/Figures1010.h"
#include "games/blocks1010/GameState1010.h"
#include "shell/BaseGameController.h"

class GameController_1010Blocks : public TrayGame<BaseGameController<GameState1010>, Figures1010> {
    COMPONENT(GameController_1010Blocks)
  public:
    // Raised when a figure was dropped on a valid spot (the tutorial listens).
    Event<> OnFigurePointerUp;
    Ref<NumberedBrick> emptyBrickTemplate;

    std::vector<int> currentFigures;
    std::vector<float> currentFigureRotations;
    Grid<Ref<NumberedBrick>> emptyBlocks;

    static GameController_1010Blocks* Instance() { return instance_.Get(); }

    GameController_1010Blocks() { design.themePath = "Themes/ThemeSO_1010Blocks"; }
    GameController_1010Blocks(const GameController_1010Blocks& o);

    void Awake() override;
    void OnDestroy() override;

    // The start menu opens with its animation on this board.
    void ShowMenu() override;

    // Boosters: the row does the selection; these are this game's reactions.
    void OnBoostersComplete() override;
    void OnCloseBoosterPopup();

    void SpawnEmptyBlock(Cell coords);
    NumberedBrick* SpawnBlock(Cell coords, int64_t index);
    void SpawnFigures() override;
    void SpawnFigure(int figureControllerIndex, int figureIndex, float figureRotation, int colorIndex);
    int GetRandomNumber() const;
    bool CanPlaceFigure(const FigureController& figure) const { return figureTray.CanPlace(figure); }
    bool CanPlaceFigure(int x, int y, const FigureController& figure) const {
        return figureTray.CanPlace(x, y, figure);
    }
    // Cells of the full lines, each once, and how many lines they make.
    std::vector<Cell> GetBlocksInMatchedLines(int& totalLines) const;
    Routine DestroyMatchedLines(std::vector<Cell> bricksToDestroy, Callback onCompleted);
    void HighlightMatchingBlocks(const std::vector<Cell>& nextPlacedBlockCoordsList,
                                 const std::vector<Ref<Block>>& draggingBlocks);
    void SpawnDiamonsReward(int amount, Vec2 worldPosition);

    // Tutorial hooks.
    Routine SpawnStartingBlocks(FieldPresetSO fieldPreset);
    void ClearAllBlocks();

    // The board as occupancy.
    Blocks1010Rules::Occupancy Occupancy() const { return figureTray.Occupancy(); }
    bool IsDropPending() const { return pendingDrops > 0; }
    bool IsMoveRunning() const override { return IsDropPending() || isProcessingBooster; }

    void FigureController_OnPointerDownEvent(FigureController* figure) override;
    // Keeps the landing preview under a held figure while it is still rising to the finger.
    void Update() override;
    bool WantsFrames() const override { return figureTray.Held() != nullptr; }
    void FigureController_OnPointerDragEvent(FigureController* figure) override;
    void FigureController_OnPointerUpEvent(FigureController* figure) override;

    // Keys (in _Keys.cpp): 1, 2, 3 or Tab pick a tray figure, the arrows carry it over the board
    // with the landing and the lines it would clear shown, Enter or Space drop it, Escape puts it
    // back. With RemoveFigure armed, the pick throws the figure away.
    bool OnKeyPutBack() override;
    void OnKeyPlay(Cell c) override;

  protected:
    void PrepareStart() override;
    std::vector<int>& TrayFigures() override { return currentFigures; }
    std::vector<float>& TrayRotations() override { return currentFigureRotations; }
    // The colour of the figure's first block, 0 for an empty slot.
    int SlotValue(const FigureController* figure) const override;
    void BuildSlot(int slot, int figure, float rotation, const int& color) override {
        SpawnFigure(slot, figure, rotation, color);
    }
    void RestoreBrick(Cell c, int64_t color) override { SpawnBlock(c, color); }
    // Not while a dropped figure's blocks are still landing.
    bool CanPickUp() const override { return !IsDropPending(); }
    void BuildBoard() override;
    void ResetBoard() override;
    bool CheckLoadedState(std::string* why) const override;
    BoosterRow::Reactions BoosterReactions() override;
    // An armed booster aims at the cell's brick, or at its background cell when it is empty.
    Component* KeyTargetAt(Cell c) const override;

  private:
    std::vector<Cell> previewCells_;
    bool previewShown_ = false;
    void RefreshPreview(FigureController& figure, bool force);
    void SetSeeThrough(FigureController* figure, bool seeThrough);
    void ClearCellHighlights();
    void ClearBrickHighlights();
    void PlaceBlocks(FigureController& figure, const std::vector<Cell>& cells);
    void ResolveDrop(Vec2 dropPosition);
    void FinishDrop(int lines, Vec2 dropPosition);

    int pendingDrops = 0;
    static inline Ref<GameController_1010Blocks> instance_;
};
