// Aiming, the launch, the flight up a column and the landing.
#include "audio/SoundCollection.h"
#include "board/Helper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "shell/BoardCursor.h"

// Takes a block from the aimed column to its place in the field. OnTouchDrag stores the column in
// beginCoordsMoveUp, which OnTouchUp then reads, so a drag has to come before the release. After
// the launch Update moves currentBlock cell by cell through MoveCurrentBlockUp until Land, and the
// landing animation's callback enters it in field and starts the merge chain, which finishes in
// OnTurnComplete. The moving and landing flags span these steps and hold off another launch.
void GameController_X2Block::OnTouchDrag(int column) {
    if (Time::timeScale == 0 || isBoosterSelected || IsAnimating()) return;
    if (column < 0 || column >= field.Width() || isMovingUpCurrentBlock) return;
    if (field(column, 0)) return;
    currentBlock = readyBlock;
    beginCoordsMoveUp = {column, 0};
}

// Refusals for a missing or busy block are silent; a closed lesson gate or a column that cannot
// take the ready number also plays the error sound.
bool GameController_X2Block::CanMoveUpReadyBlock() {
    if (!isReadyBlockAvailable || !readyBlock) return false;
    if (isMerging || isLanding || isNormalizing || isProcessingBooster) return false;
    // A launch is known by its column's foot cell.
    if (!lessonGate.Allows(Cell{beginCoordsMoveUp.x, 0})) {
        PlaySound(SoundId::Error);
        return false;
    }
    if (X2BlockRules::CanLaunchInto(Numbers(), beginCoordsMoveUp.x, readyBlock->Number())) return true;
    PlaySound(SoundId::Error);
    return false;
}

void GameController_X2Block::OnTouchUp() {
    if (!CanMoveUpReadyBlock()) return;
    // Recorded only after the check has passed, so refused releases never enter the replay.
    RecordInput({ReplayInputKind::Act, beginCoordsMoveUp.x, 0});
    // Update keeps adding to this timer between flights; without the reset the leftover time would
    // rush the new block up its first cells.
    timeSinceMoveUp = 0;
    isMovingUpCurrentBlock = true;
    animateCount = 0;
    // The order matters: readyBlock is handed on before nextBlock overwrites it, otherwise the
    // preview would fly and the ready block would be lost.
    currentBlock = readyBlock;
    readyBlock = nextBlock;
    // Stays false until the slide below ends, so CanMoveUpReadyBlock refuses a launch from a block
    // still on its way.
    isReadyBlockAvailable = false;
    HideIndicatorBlock();

    X2Block* flying = currentBlock.Get();
    flying->gameObject()->SetParent(fieldTransform.Get());
    flying->transform().localScale = {1, 1, 1};
    PlaceInField(flying, beginCoordsMoveUp);
    flying->ActiveTail(true);
    coordsCurrentBrick = beginCoordsMoveUp;

    X2Block* next = readyBlock.Get();
    if (!next) return;
    // Decided with the launch, so a save during the slide already holds it.
    drawnNextNumber = GetRandomMultipleOfTwo();
    RectTransform& t = next->transform();
    DOScale(t, 1.f, 0.2f);
    DOAnchorPos(t, {0, 0}, 0.2f).OnComplete(Guard([this, drawn = drawnNextNumber] {
        isReadyBlockAvailable = true;
        SpawnReadyBlock("Next", drawn);
        // A turn that already ended saved before this preview existed; a running one saves at its end.
        if (!isMovingUpCurrentBlock) SaveGame();
    }));
}

void GameController_X2Block::Update() {
    if (isBoosterSelected) return;
    timeSinceMoveUp += Time::deltaTime;
    if (!isMovingUpCurrentBlock || flySpeed <= 0) return;
    const float step = 1.f / flySpeed;
    if (timeSinceMoveUp < step) return;
    // Subtracting keeps the remainder, so speed does not drift with the frame rate: at flySpeed 10
    // a step is 0.1 s, and 0.13 s elapsed leaves 0.03 s for the next cell. A frame moves the block
    // one cell at most.
    timeSinceMoveUp -= step;
    MoveCurrentBlockUp();
}

void GameController_X2Block::MoveCurrentBlockUp() {
    X2Block* flying = currentBlock.Get();
    if (!flying) {
        isMovingUpCurrentBlock = isLanding = false;
        return;
    }
    const Cell c = coordsCurrentBrick;
    // In a column of height 7 with only row 6 taken, the block climbs from row 0 to row 5 and the
    // next step lands it there.
    if (c.y + 1 < field.Height() && !field(c.x, c.y + 1)) {
        coordsCurrentBrick = {c.x, c.y + 1};
        PlaceInField(flying, coordsCurrentBrick);
        isLanding = true;
        return;
    }
    Land();
}

void GameController_X2Block::Land() {
    X2Block* landed = currentBlock.Get();
    isLanding = true;
    // Cleared before the animation so Update stops stepping, while isLanding stays set until
    // OnLanded and still blocks a launch.
    isMovingUpCurrentBlock = false;
    landed->ActiveTail(false);
    PlaySound(SoundId::Landing);
    AddScore(landed->Number());
    const Cell cell = coordsCurrentBrick;
    landed->DoLandingAnimation(Guard([this, cell] { OnLanded(cell); }));
}

void GameController_X2Block::OnLanded(Cell cell) {
    isLanding = false;
    // The block has to be in field before the chain starts, since the merge centres are worked out
    // from the board's numbers.
    field.at(cell) = currentBlock;
    StartChainFromLanding(cell);
}

void GameController_X2Block::StartChainFromLanding(Cell landed) {
    std::vector<Cell> candidates = X2BlockRules::CentresAfterLanding(Numbers(), landed, Adjacency());
    mergeComboCount = 0;
    Merge(std::move(candidates), Guard([this] { OnTurnComplete(); }));
}

void GameController_X2Block::OnTurnComplete() {
    isMovingUpCurrentBlock = false;
    currentBlock = readyBlock;
    CheckGameOver();
    // A player on the keys sees at once where the next block would land.
    if (BoardCursor* cursor = Cursor(); cursor && cursor->IsShown() && !gameState->IsGameOver()) ShowAim();
}

void GameController_X2Block::ShowIndicatorBlock(int column) {
    X2Block* ghost = indicatorBlock.Get();
    if (!ghost || !readyBlock || column < 0 || column >= field.Width()) return;
    ghost->gameObject()->SetActive(true);
    ghost->gameObject()->SetAsLastSibling();
    if (ghost->image && readyBlock->image)
        ghost->image->color = Helper::ChangeHSVColor(readyBlock->image->color, 0, 0, -0.3f);
    if (ghost->label) {
        ghost->label->text =
            readyBlock->label ? readyBlock->label->text : Helper::FormatNumber(readyBlock->Number());
        ghost->label->color = Color(0.8f, 0.8f, 0.8f, 1);
    }
    if (auto row = X2BlockRules::GhostRow(Numbers(), column)) PlaceInField(ghost, {column, *row});
}

void GameController_X2Block::HideIndicatorBlock() {
    if (indicatorBlock) indicatorBlock->gameObject()->SetActive(false);
}
