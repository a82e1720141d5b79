#include "games/blocks1010/GameController_1010Blocks.h"

#include <algorithm>
#include <cmath>

#include "board/Helper.h"
#include "board/SavedStateCheck.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/blocks1010/Figures1010.h"
#include "shell/GameMenuUI.h"

GameController_1010Blocks::GameController_1010Blocks(const GameController_1010Blocks& o)
    : TrayGame(o), emptyBrickTemplate(o.emptyBrickTemplate) {}

void GameController_1010Blocks::Awake() {
    if (!instance_) instance_ = this;
    BaseGameController<GameState1010>::Awake();
}

void GameController_1010Blocks::OnDestroy() {
    if (instance_ == this) instance_.Reset();
}

void GameController_1010Blocks::BuildBoard() {
    BaseGameController<GameState1010>::BuildBoard();
    // The removal may have been the last chance: the figures left decide the game, once the
    // booster run has finished.
    AttachTray([this] {
        Helper::DelayedCall(this, 0, Guard([this] {
                                if (!isProcessingBooster) CheckGameOver();
                            }));
    });
    emptyBlocks = Grid<Ref<NumberedBrick>>(bricksCount.x, bricksCount.y);
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < bricksCount.y; ++y) SpawnEmptyBlock({x, y});
}

void GameController_1010Blocks::PrepareStart() {
    pendingDrops = 0;
    TrayGame::PrepareStart();
}

namespace {
// Bricks hold a colour of the palette (drawn round it), 0 for an empty cell.
constexpr int64_t kMaxColorIndex = 255;

bool IsColor(int64_t n) {
    return n >= 0 && n <= kMaxColorIndex;
}

// Each slot of a stored tray holds a colour of the palette and a turn the game deals (a whole
// number of quarter turns). A tray of another length is restore's own case (a new tray is
// dealt), and a figure the catalogue lacks leaves its slot empty when the slot is built.
bool CheckTray(const std::vector<int>& figures, const std::vector<float>& rotations,
               const std::vector<int>& colors, size_t slots, const std::string& what, std::string* why) {
    if (figures.size() != slots || rotations.size() != slots || colors.size() != slots) return true;
    for (size_t i = 0; i < slots; ++i) {
        if (!IsColor(colors[i]))
            return SavedStateCheck::Fail(
                why, what + " colour " + std::to_string(colors[i]) + " is off the palette");
        if (std::fmod(rotations[i], 90.f) != 0.f)
            return SavedStateCheck::Fail(
                why, what + " turn " + std::to_string(rotations[i]) + " is no quarter turn");
    }
    return true;
}
}  // namespace

bool GameController_1010Blocks::CheckLoadedState(std::string* why) const {
    if (!gameState) return true;
    if (!SavedStateCheck::Boards(*gameState, bricksCount, IsColor, why)) return false;
    // A game on: its board is stored whole (a state with none is another game's).
    const size_t cells = size_t(bricksCount.x) * size_t(bricksCount.y);
    if (!gameState->IsGameOver() && gameState->GetField().size() != cells)
        return SavedStateCheck::Fail(why, "field holds no board of this game");
    const size_t slots = figureControllers.size();
    if (!CheckTray(gameState->GetFigures(), gameState->GetFigureRotations(), gameState->GetFigureIndexes(),
                   slots, "the tray", why))
        return false;
    // Those still in the journal file are checked as undo reads them back.
    const StoredList<Save1010>& saves = gameState->Saves();
    saves.SetReadBackCheck([slots](const Save1010& save, std::string* reason) {
        return CheckTray(save.figures, save.figureRotations, save.slots, slots, "an undo step", reason);
    });
    for (size_t i = saves.StoredCount(); i < saves.size(); ++i) {
        const Save1010 save = saves[i];
        if (!CheckTray(save.figures, save.figureRotations, save.slots, slots,
                       "saves[" + std::to_string(i) + "]", why))
            return false;
    }
    return true;
}

int GameController_1010Blocks::SlotValue(const FigureController* figure) const {
    const NumberedBrick* first = nullptr;
    if (figure && !figure->blocks.empty())
        first = dynamic_cast<const NumberedBrick*>(figure->blocks[0].Get());
    return first ? first->ColorIndex() : 0;
}

void GameController_1010Blocks::ResetBoard() {
    ClearField();
    ClearCellHighlights();
    figureTray.Clear();
}

void GameController_1010Blocks::ShowMenu() {
    if (design.menuPopup) design.menuPopup->Show();
}
