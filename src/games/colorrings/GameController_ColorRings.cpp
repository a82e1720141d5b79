#include "games/colorrings/GameController_ColorRings.h"

#include <algorithm>

#include "board/SavedStateCheck.h"
#include "board/ThemeSO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/GameMenuUI.h"
#include "shell/GameOverPanelUI.h"

// The copy takes the configured fields only; the cells, the piece and the running counters start
// fresh, so a new setting has to be added here too.
GameController_ColorRings::GameController_ColorRings(const GameController_ColorRings& o)
    : BaseGameController<GameState_ColorRings>(o),
      emptyBrickTemplate(o.emptyBrickTemplate),
      nextRingTemplate(o.nextRingTemplate),
      lineParent(o.lineParent),
      nextRingParent(o.nextRingParent),
      startColorsCount(o.startColorsCount),
      maxColorsCount(o.maxColorsCount),
      scoresForUpgrade(o.scoresForUpgrade),
      colorsProbabilities(o.colorsProbabilities),
      fieldPreset(o.fieldPreset),
      diamondFlightTemplate(o.diamondFlightTemplate),
      flightParent(o.flightParent) {}

void GameController_ColorRings::Awake() {
    // One live board: a second one leaves at once.
    if (instance_ && instance_ != this) {
        ::Destroy(gameObject());
        // Returning before the base Awake keeps the duplicate from setting up anything.
        return;
    }
    instance_ = this;
    BaseGameController<GameState_ColorRings>::Awake();
}

void GameController_ColorRings::Start() {
    if (instance_ == this) BaseGameController<GameState_ColorRings>::Start();
}

void GameController_ColorRings::OnDestroy() {
    // Only the owner clears the pointer; a leaving duplicate would otherwise unhook the live
    // board.
    if (instance_ == this) instance_.Reset();
}

void GameController_ColorRings::BuildBoard() {
    BaseGameController<GameState_ColorRings>::BuildBoard();
    // Only the grid and the background tiles are made here. The ring cells come with StartGame,
    // which replaces them for each game while the tiles stay.
    ringControllerArray = Grid<Ref<RingsController>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBlock({x, y});
}

void GameController_ColorRings::SpawnEmptyBlock(Cell c) {
    if (!emptyBrickTemplate || !fieldTransform) return;
    GameObject* go = InstantiateInCell(*emptyBrickTemplate, c);
    go->SetAsFirstSibling();
    go->name = "Tile " + std::to_string(c.x) + "," + std::to_string(c.y);
}

void GameController_ColorRings::SpawnRingCell(Cell c) {
    if (!brickTemplate || !fieldTransform || !ringControllerArray.InBounds(c)) return;
    GameObject* go = InstantiateInCell(*brickTemplate->gameObject(), c);
    go->name = "Rings " + std::to_string(c.x) + "," + std::to_string(c.y);
    auto* cell = go->GetComponent<RingsController>();
    Ref<GameController_ColorRings> self(this);
    cell->OnPointerClickEvent.Subscribe([self](Block* b) {
        if (self) self->OnClickHighlightedTarget(b);
    });
    ringControllerArray.at(c) = cell;
    field.at(c) = cell;
}

void GameController_ColorRings::DestroyRingCells() {
    ClearField();
    for (int x = 0; x < ringControllerArray.Width(); ++x)
        for (int y = 0; y < ringControllerArray.Height(); ++y) {
            if (RingsController* cell = ringControllerArray(x, y).Get()) ::Destroy(cell->gameObject());
            ringControllerArray(x, y).Reset();
        }
    currentRing.Reset();
}

void GameController_ColorRings::DestroyNextRing() {
    if (NextRingController* piece = nextRingController.Get()) piece->Clear();
    nextRingController.Reset();
    // Without this the keyboard would count as holding a piece that no longer exists.
    keyHolding_ = false;
}

// The colours in play follow the zeroed score.
void GameController_ColorRings::ResetScore() {
    BaseGameController<GameState_ColorRings>::ResetScore();
    OnScoreUpdate();
}

void GameController_ColorRings::PrepareStart() {
    pendingClears = 0;
    isProcessingBooster = false;
    ringLineList.clear();
    // A rebuild without a reset (an undo) starts from an empty board too.
    DestroyRingCells();
    DestroyNextRing();
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnRingCell({x, y});
}

void GameController_ColorRings::DealNewGame() {
    SpawnNextRing();
}

// A designer's layout, when the board has one, is laid out in place of the stored game (and not
// saved).
void GameController_ColorRings::StartFromLayout() {
    SetRingStateInField(fieldPreset->ringStates);
    ResetScore();
    // The first piece is the list's second entry; a list of one gives that one, and a layout
    // without pieces still gets one dealt, so the board never waits for nothing.
    const auto& pieces = fieldPreset->nextRingPresetList;
    Places piece;
    const bool given =
        !pieces.empty() && !pieces[0].states.empty() &&
        RingsController::ToPlaces(pieces.size() > 1 ? pieces[1].states : pieces[0].states, piece);
    SpawnNextRing(given ? std::optional<Places>(piece) : std::nullopt);
}

// With a theme of 5 colours, 0 to 4 and -1 pass; without a theme only -1 does. Length is left to
// the callers.
bool GameController_ColorRings::ValidColors(const std::vector<int>& states) const {
    const int count = themeSO ? int(themeSO->blockColors.size()) : 0;
    return std::all_of(states.begin(), states.end(),
                       [count](int c) { return c == ColorRingsRules::kEmpty || (c >= 0 && c < count); });
}

bool GameController_ColorRings::StoredStateUsable() const {
    if (!gameState || gameState->Colors() <= 0) return false;
    const std::vector<ColorRingState> rings = gameState->GetRings();
    if (rings.empty() || rings.size() != size_t(bricksCount.x) * size_t(bricksCount.y)) return false;
    const std::vector<int> next = gameState->GetNextRings();
    if (!next.empty() && next.size() != size_t(ColorRingsRules::kPlaces)) return false;
    // A ring the theme cannot show could never be cleared: such a board is refused whole.
    for (const ColorRingState& r : rings) {
        if (r.states.size() != size_t(ColorRingsRules::kPlaces)) return false;
        if (!ValidColors(r.states)) {
            Log::Error(RingsController::kNotEnoughColors);
            return false;
        }
    }
    if (!ValidColors(next)) {
        Log::Error(RingsController::kNotEnoughColors);
        return false;
    }
    return true;
}

// The stored board itself is judged by LoadGame (a mismatch starts a new game); an undo snapshot
// must hold a board and a piece of the same shapes and colours, or undoing into it would.
bool GameController_ColorRings::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    const size_t cells = size_t(bricksCount.x) * size_t(bricksCount.y);
    // Another game's state: this board keeps its rings in fields of its own, never numbers.
    if (!gameState->GetField().empty() || !gameState->GetNextBricks().empty())
        return SavedStateCheck::Fail(why, "field holds numbers, the board rings");
    const size_t rings = gameState->GetRings().size();
    if (!gameState->IsGameOver() && rings != cells)
        return SavedStateCheck::Fail(
            why, "rings holds " + std::to_string(rings) + " cells, the board " + std::to_string(cells));
    // Values, not the board: the check stays with the state, which may outlive this board.
    const int colors = themeSO ? int(themeSO->blockColors.size()) : 0;
    auto fits = [cells, colors](const ColorRingSave& save) {
        auto valid = [colors](const std::vector<int>& states) {
            return std::all_of(states.begin(), states.end(), [colors](int c) {
                return c == ColorRingsRules::kEmpty || (c >= 0 && c < colors);
            });
        };
        bool ok = (save.rings.empty() || save.rings.size() == cells) &&
                  (save.nextRing.empty() || save.nextRing.size() == size_t(ColorRingsRules::kPlaces)) &&
                  valid(save.nextRing);
        for (const ColorRingState& r : save.rings)
            ok = ok && r.states.size() == size_t(ColorRingsRules::kPlaces) && valid(r.states);
        return ok;
    };
    // Those still in the journal file are checked as undo reads them back.
    const StoredList<ColorRingSave>& saves = gameState->Saves();
    saves.SetReadBackCheck([fits](const ColorRingSave& save, std::string* reason) {
        return fits(save) || SavedStateCheck::Fail(reason, "an undo step is no board of this game");
    });
    for (size_t i = saves.StoredCount(); i < saves.size(); ++i)
        if (!fits(saves[i]))
            return SavedStateCheck::Fail(why, "saves[" + std::to_string(i) + "] is no board of this game");
    return true;
}

bool GameController_ColorRings::LoadGame() {
    if (fieldPreset) {
        StartFromLayout();
        return true;
    }
    if (!StoredStateUsable()) return false;
    const std::vector<ColorRingState> rings = gameState->GetRings();
    const int rows = bricksCount.y;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < rows; ++y) {
            Places places;
            RingsController* cell = CellAt({x, y});
            if (cell && RingsController::ToPlaces(rings[size_t(x) * size_t(rows) + size_t(y)].states, places))
                cell->Merge(places);
        }
    Places next;
    if (!RingsController::ToPlaces(gameState->GetNextRings(), next)) return false;
    currentColorsCount = gameState->Colors();
    GetProbabilities();
    SpawnNextRing(next);
    // A piece saved during a clearing is the one the clearing decided; when a stored piece no
    // longer fits anywhere, a new one is dealt so the board can go on.
    const ColorRingsRules::Board board = Board();
    bool fits = false;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) fits = fits || ColorRingsRules::CanMerge(board(x, y), next);
    if (!fits && !ColorRingsRules::IsFull(board)) {
        DestroyNextRing();
        SpawnNextRing();
        SaveGame();
    }
    return true;
}

void GameController_ColorRings::WriteState() {
    const int rows = bricksCount.y;
    std::vector<ColorRingState> rings(size_t(bricksCount.x) * size_t(rows));
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < rows; ++y) {
            const RingsController* cell = CellAt({x, y});
            const Places p = cell ? cell->colorStates : ColorRingsRules::kFree;
            rings[size_t(x) * size_t(rows) + size_t(y)].states = {p[0], p[1]};
        }
    gameState->SetColors(currentColorsCount);
    gameState->SetRings(rings);
    if (const NextRingController* piece = nextRingController.Get()) {
        const Places p = piece->States();
        gameState->SetNextRings({p[0], p[1]});
    }
}

void GameController_ColorRings::ResetBoard() {
    DestroyRingCells();
    DestroyNextRing();
}

void GameController_ColorRings::ShowMenu() {
    if (design.menuPopup) design.menuPopup->Show();
}

void GameController_ColorRings::OnScoreUpdate() {
    currentColorsCount = ColorRingsRules::ColorsInPlay(gameState ? gameState->Score() : 0, startColorsCount,
                                                       maxColorsCount, scoresForUpgrade);
    GetProbabilities();
}

void GameController_ColorRings::GetProbabilities() {
    // Never more colours than the theme can show, so every ring dealt can be cleared.
    const int themeColors = themeSO ? int(themeSO->blockColors.size()) : 0;
    // A count of 6 with 5 theme colours gives 5, and a missing theme gives 0.
    const int n = std::clamp(currentColorsCount, 0, themeColors);
    colorsIndexes.resize(size_t(n));
    probabilities.resize(size_t(n));
    for (int k = 0; k < n; ++k) {
        // Entry k of both lists belongs to colour k; with two configured weights and n = 4,
        // colours 2 and 3 get weight 1.
        colorsIndexes[size_t(k)] = k;
        probabilities[size_t(k)] =
            size_t(k) < colorsProbabilities.size() ? colorsProbabilities[size_t(k)] : 1.f;
    }
}

// The result is a copy, so changes to it do not reach the cells. A missing cell counts as free.
ColorRingsRules::Board GameController_ColorRings::Board() const {
    ColorRingsRules::Board board(bricksCount.x, bricksCount.y, ColorRingsRules::kFree);
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            if (const RingsController* cell = CellAt({x, y})) board(x, y) = cell->colorStates;
    return board;
}

RingsController* GameController_ColorRings::CellAt(Cell c) const {
    return ringControllerArray.InBounds(c) ? ringControllerArray.at(c).Get() : nullptr;
}

// The null test matters, since unfilled grid entries would otherwise match a null cell. (-1, -1)
// means not found.
Cell GameController_ColorRings::CellOf(const RingsController* cell) const {
    for (int x = 0; x < ringControllerArray.Width(); ++x)
        for (int y = 0; y < ringControllerArray.Height(); ++y)
            if (cell && ringControllerArray(x, y).Get() == cell) return {x, y};
    return {-1, -1};
}

bool GameController_ColorRings::IsEmptyField() const {
    return ColorRingsRules::IsEmpty(Board());
}

// Looks for any free place, not whether the current piece fits; NextPiece draws its pieces to fit
// some cell.
bool GameController_ColorRings::IsNoSpaceLeft() const {
    return ColorRingsRules::IsFull(Board());
}
