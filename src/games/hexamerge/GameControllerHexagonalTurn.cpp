// A turn of HexaMerge: selecting a block, choosing its target, the path travel, the merge chain
// with its converging slides, the drop of the previews and the game-over test.
#include <algorithm>

#include "board/Helper.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "games/hexamerge/GameControllerHexagonal.h"

namespace {
// Seconds between the end of a drop's landing animation and the merge test at its cell.
constexpr float kMergeAfterLanding = 0.5f;
}  // namespace

using PathMerge::AfterAll;

// The block stays on its cell; only its blinking and the two selection fields change. The fields
// are reset even when the block itself is gone, so no old cell is left as the start of a path.
void GameControllerHexagonal::DropSelection() {
    if (NumberedBrick* brick = currentBrick.Get()) brick->DoStopBlinking();
    currentBrick.Reset();
    currentBrickCoords = {-1, -1};
}

// An armed booster takes the click first. Otherwise a click on a second block moves the selection
// there, and a click on the selected one changes nothing.
void GameControllerHexagonal::NumberBlock_OnPointerClick(Block* block) {
    if (isBoosterSelected) {
        OnClickHighlightedTarget(block);
        return;
    }
    auto* brick = dynamic_cast<NumberedBrick*>(block);
    // A travelling block or a running booster is part of a turn too.
    if (isAnimating || turnRunning || isProcessingBooster || !brick || brick == currentBrick.Get()) return;
    const Cell cell = CellOf(brick);
    // The grid must still hold this very block: one sliding into a merge has already left its cell
    // and cannot be selected.
    if (!field.InBounds(cell) || field.at(cell).Get() != brick || !lessonGate.Allows(cell)) return;
    if (NumberedBrick* previous = currentBrick.Get()) previous->DoStopBlinking();
    ClickOnBlockEvent.Invoke(true, cell);
    brick->DoBlinkingAnimation();
    currentBrick = brick;
    currentBrickCoords = cell;
    PlaySound(SoundId::Click);
}

void GameControllerHexagonal::Block_OnPointerClick(Block* background, Cell cell) {
    if (isBoosterSelected) {
        OnClickHighlightedTarget(background);
        return;
    }
    if (isAnimating || turnRunning || isProcessingBooster || !currentBrick) return;
    if (!field.InBounds(cell) || field.at(cell) || !lessonGate.Allows(cell)) return;
    PlaySound(SoundId::Click);
    ClickOnBlockEvent.Invoke(false, cell);
    Ref<NumberedBrick> brick = currentBrick;
    const Cell from = currentBrickCoords;
    // The search must come before the grid changes: FreePath refuses a target that holds a block,
    // so with the block already placed there no move would be found.
    const std::vector<Cell> path = HexaMergeRules::FreePath(Numbers(), from, cell, Neighbourhood());
    if (path.empty()) {
        DropSelection();
        NoPath.Invoke();
        return;
    }
    // Only a move that happens can be undone: an unreachable target leaves no snapshot behind.
    RecordInput({ReplayInputKind::Path, from.x, from.y, cell.x, cell.y});
    AddGameState();
    // Stays set until EndTurn. isAnimating alone would not cover the turn, since Merge clears it
    // whenever no group forms, also between the two drops.
    turnRunning = true;
    turnSaved = false;
    brick->DoStopBlinking();
    currentBrick.Reset();
    currentBrickCoords = {-1, -1};
    // The grid holds the move at once and the block only catches up on screen. On arrival Merge
    // reads the grid and finds the number already at the target.
    field.at(from).Reset();
    field.at(cell) = brick;
    std::vector<Vec2> positions;
    for (Cell c : path) positions.push_back(CellPosition(c));
    brick->gameObject()->SetAsLastSibling();
    brick->DoLocalPath(std::move(positions), Guard([this, cell] { OnArrived(cell); }));
}

// Each stage starts the next through its callback: the merge chain at the target, then the drops
// with their own chains, then EndTurn. The previews drop whether or not the move merged.
void GameControllerHexagonal::OnArrived(Cell target) {
    Merge(target, Guard([this] { SpawnBlocksFromNextBlocks(Guard([this] { EndTurn(); })); }));
}

void GameControllerHexagonal::EndTurn() {
    turnRunning = false;
    turnSaved = false;
    CheckGameOver();
}

// One link of the chain: plan, slide, then FinishMerge, which calls back here with the new number.
// Three 4s become 16; if that 16 now touches two more, the next pass makes 64. onComplete is
// handed along and runs when no group forms.
void GameControllerHexagonal::Merge(Cell cell, Callback onComplete) {
    isAnimating = true;
    const HexaMergeRules::MergePlan plan =
        HexaMergeRules::PlanMerge(Numbers(), cell, Neighbourhood(), blocksToMerge);
    if (!plan.merges) {
        isAnimating = false;
        if (onComplete) onComplete();
        return;
    }
    std::vector<BrickPath> paths;
    // group[0] is the merge cell and stays, so the loops start at 1 and paths[i - 1] belongs to
    // group[i]. The blocks must be collected before the next loop empties their cells, because the
    // slides still need them.
    for (size_t i = 1; i < plan.group.size(); ++i)
        paths.push_back({field.at(plan.group[i]), plan.paths[i - 1]});
    for (size_t i = 1; i < plan.group.size(); ++i) field.at(plan.group[i]).Reset();
    Ref<NumberedBrick> merged = field.at(cell);
    AnimateMerge(std::move(paths), Guard([this, cell, merged, result = plan.result, onComplete] {
                     FinishMerge(cell, merged, result, onComplete);
                 }));
}

void GameControllerHexagonal::AnimateMerge(std::vector<BrickPath> paths, Callback done) {
    PathMerge::Animate(*this, std::move(paths), std::move(done));
}

void GameControllerHexagonal::FinishMerge(Cell cell, Ref<NumberedBrick> merged, int64_t result,
                                          Callback onComplete) {
    PlaySound(SoundId::Merging);
    gameState->AddScore(result);
    NumberedBrick* brick = merged.Get();
    // If the block is gone or its cell holds another one when the slides end, the chain stops, but
    // onComplete still runs; otherwise the turn would never end. The score has been added by then.
    if (!brick || field.at(cell) != merged) {
        isAnimating = false;
        if (onComplete) onComplete();
        return;
    }
    brick->SetNumber(result);
    brick->SetColorIndex(GetColorIndex(result));
    brick->UpdateColors(themeSO.get());
    brick->gameObject()->SetAsLastSibling();
    // The new number may form a group of its own: the chain goes on until none forms.
    brick->DoMergingAnimation(0.15f, Guard([this, cell, onComplete] { Merge(cell, onComplete); }));
}

void GameControllerHexagonal::Normalize(CellsCallback done) {
    if (done) done({});
}

// The numbers are read before the preview blocks are destroyed, since they come from them. The
// fresh pair is drawn before the drops, so a save made during the last drop already has the next
// previews.
void GameControllerHexagonal::SpawnBlocksFromNextBlocks(Callback done) {
    isAnimating = true;
    const std::vector<int64_t> numbers = NextNumbers();
    DestroyNextBlocks();
    SpawnNextBlocks(nullptr);
    SpawnNewBlocks(numbers, Guard([this, done] {
                       isAnimating = false;
                       SaveGame();
                       if (done) done();
                   }));
}

// Drops one number, lets its merges finish, then calls itself with the rest, so each drop chooses
// among the cells empty at that moment. On a full board the remaining numbers are discarded: with
// one free cell and no merge, the second of two never lands.
void GameControllerHexagonal::SpawnNewBlocks(std::vector<int64_t> numbers, Callback done) {
    const std::vector<Cell> empty = HexaMergeRules::EmptyCells(Numbers());
    if (numbers.empty() || empty.empty()) {
        if (done) done();
        return;
    }
    const Cell cell = empty[size_t(RulesRandom::Range(0, int(empty.size())))];
    const int64_t number = numbers.front();
    numbers.erase(numbers.begin());
    Callback rest = Guard([this, numbers, done] { SpawnNewBlocks(numbers, done); });
    NumberedBrick* brick = SpawnBlock(cell, number);
    if (!brick) {
        rest();
        return;
    }
    PlaySound(SoundId::Landing);
    // The last new block and no group for it to join: the turn's outcome is on the board, and
    // what is left of it is only shown.
    if (numbers.empty() &&
        !HexaMergeRules::PlanMerge(Numbers(), cell, Neighbourhood(), blocksToMerge).merges) {
        SaveGame();
        // A refill after a booster also comes through here with no turn running, and then the flag
        // stays false.
        if (turnRunning) turnSaved = true;
    }
    // The next drop waits in rest, which Merge calls once this block's chain is over.
    brick->DoLandingAnimation(Guard([this, cell, rest] {
        Helper::DelayedCall(this, kMergeAfterLanding, Guard([this, cell, rest] { Merge(cell, rest); }));
    }));
}
