// ColorRings: pieces of one or two rings are dragged onto a 3 x 3 board whose cells hold a big and
// a middle ring. A colour present in every cell of a row, column or diagonal leaves those cells
// and scores rings x lines; two or more lines also pay a diamond each. Over when all 18 places
// are filled.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "games/colorrings/ColorRingsRules.h"
#include "games/colorrings/FieldPreset_ColorRing.h"
#include "games/colorrings/GameState_ColorRings.h"
#include "games/colorrings/NextRingController.h"
#include "games/colorrings/RingsController.h"
#include "shell/BaseGameController.h"

class GameController_ColorRings : public BaseGameController<GameState_ColorRings> {
    COMPONENT(GameController_ColorRings)
  public:
    using Places = ColorRingsRules::Places;
    static constexpr const char* kThemePath = "Themes/ThemeSO_ColorRings";
    static constexpr const char* kLineVfx = "VFXs/LineVFX";
    static constexpr float kLinesDelay = 0.15f;
    static constexpr float kAfterLinesDelay = 0.65f;
    static constexpr float kRewardDelay = 1.f;

    // A completed line: its three cells in line order and the colours that complete it.
    struct RingsLine {
        std::vector<Ref<RingsController>> ringControllerList;
        std::vector<int> colorCodeList;
    };

    // Designer fields (the shared ones are in `design`).
    Ref<GameObject> emptyBrickTemplate;  // the tile under every cell
    Ref<NextRingController> nextRingTemplate;
    Ref<GameObject> lineParent;
    Ref<GameObject> nextRingParent;
    int startColorsCount = 3;
    int maxColorsCount = 8;
    std::vector<int> scoresForUpgrade;
    std::vector<float> colorsProbabilities;
    std::shared_ptr<const FieldPreset_ColorRing> fieldPreset;
    Ref<GameObject> diamondFlightTemplate;  // one diamond flying to the counter
    Ref<GameObject> flightParent;

    // The game.
    Grid<Ref<RingsController>> ringControllerArray;
    Ref<NextRingController> nextRingController;
    std::vector<RingsLine> ringLineList;
    Ref<RingsController> currentRing;
    std::vector<int> colorsIndexes;
    std::vector<float> probabilities;
    int currentColorsCount = 0;
    // After every placement that was taken.
    Event<> OnMergedRing;

    static GameController_ColorRings* Instance() { return instance_.Get(); }

    GameController_ColorRings() {
        design.themePath = kThemePath;
        // Declining the last chance goes straight to the game-over panel on this board.
        design.showsInterstitial = false;
    }
    GameController_ColorRings(const GameController_ColorRings& o);

    void Awake() override;
    void Start() override;
    // Outlines the cell a held piece would land in.
    void Update() override;
    bool WantsFrames() const override { return false; }  // follows the held piece
    void OnDestroy() override;

    // The designer's layout when the board has one, else the stored game.
    bool LoadGame() override;
    // The start menu opens with its animation on this board.
    void ShowMenu() override;

    // The number of colours in play follows the score.
    void OnScoreUpdate();
    void GetProbabilities();
    int MaxRingsCanSpawnInNext() const { return ColorRingsRules::MaxRingsCanSpawnInNext(Board()); }
    // Deals a piece when the tray is empty: `states` when given, else one made for this board.
    void SpawnNextRing(std::optional<Places> states = std::nullopt);
    void SetNextRingState(std::optional<Places> states);
    void SetRingStateInField(const std::vector<ColorRingState>& ringStates);
    const ThemeSO* GetThemeSO() const { return themeSO.get(); }

    // Outlines the cells that can take `piece` (or none).
    void HighlightField(const NextRingController& piece, bool active);
    using BaseGameController<void>::HighlightField;
    void OnPointerDown_NextRing(NextRingController* piece);
    void OnPointerUp_NextRing(NextRingController* piece);
    // The cell under the piece (may lie off the board).
    Cell PieceCell(const NextRingController& piece) const;

    void CheckLines();
    void CheckLine(const std::vector<int>& candidates, const std::vector<Cell>& line);
    void CountScore();
    Routine DrawLines(unsigned generation, int lines, Vec2 origin);
    void CreateLine(const RingsLine& line);
    void SpawnDiamonsReward(int amount, Vec2 worldPosition);

    // Boosters: the row does the selection; these are this board's reactions.
    void HighlightBoosterTarget(BoosterType type, bool active) override;
    void HighlightBlocks(bool active) override;
    void HighlightFigures(bool active) override;
    void BoosterExecute(Component* target) override;
    void OnBoostersComplete() override;
    void OnFigureRemoved(FigureController* figure) override;
    void OnClearGame() override;
    void ClearRing(RingsController& cell);
    void ClearHorizontalLinesRings(int y);
    void ClearVerticalLinesRings(int x);

    // The key layer: the piece is the tray's one slot; picked up (1, Tab or the arrows) it
    // follows the cursor, Enter or Space drops it on the cursor's cell, Escape puts it back.
    int KeyTraySize() const override { return 1; }
    bool OnKeyPick(int slot, Cell cursor) override;
    int KeyHeldSlot() const override { return keyHolding_ ? 0 : -1; }
    bool KeyHeldFits(Cell c) const override;
    void OnKeyCursorMoved(Cell c) override;
    bool OnKeyPutBack() override;

    // Every ring place empty / filled.
    bool IsEmptyField() const override;
    bool IsNoSpaceLeft() const override;
    // The places of every cell, as the rules see them.
    ColorRingsRules::Board Board() const;
    RingsController* CellAt(Cell c) const;
    Cell CellOf(const RingsController* cell) const;
    bool IsClearing() const { return pendingClears > 0; }
    bool IsMoveRunning() const override { return IsClearing() || isProcessingBooster; }

  protected:
    // Empties the board and lays out its ring cells, every start.
    void PrepareStart() override;
    void DealNewGame() override;
    void WriteState() override;
    bool IsStuck() override { return IsNoSpaceLeft(); }
    void ResetScore() override;
    void BuildBoard() override;
    void ResetBoard() override;
    void OnKeyPlay(Cell c) override;
    bool CheckLoadedState(std::string* why) const override;

  private:
    void SpawnEmptyBlock(Cell c);
    void SpawnRingCell(Cell c);
    void DestroyRingCells();
    void DestroyNextRing();
    void FlyDiamonds(int amount, Vec2 worldPosition);
    bool ValidColors(const std::vector<int>& states) const;
    bool StoredStateUsable() const;
    void StartFromLayout();
    void CarryPieceOver(Cell c);

    int pendingClears = 0;
    Cell targetCell_{-1, -1};
    Tween trayTween_;
    Cell keyCell_{1, 1};
    bool keyHolding_ = false;
    static inline Ref<GameController_ColorRings> instance_;
    // The piece a clearing decided, shown when its animation ends.
    std::optional<Places> decidedNext_;
};
