// HexaMerge's boosters, the end of a game, the key layer and the hooks its tutorial drives.
#include "engine/GameObject.h"
#include "games/hexamerge/GameControllerHexagonal.h"

BoosterRow::Reactions GameControllerHexagonal::BoosterReactions() {
    BoosterRow::Reactions r = BaseGameController<GameState>::BoosterReactions();
    // Not while a turn runs: a booster would pull blocks out from under their slides.
    r.canSelect = [this] { return !IsEmptyField() && !isAnimating && !turnRunning; };
    r.onArmed = [this] { DropSelection(); };
    return r;
}

void GameControllerHexagonal::OnGameOver() {
    DropSelection();
    BaseGameController<GameState>::OnGameOver();
}

void GameControllerHexagonal::OnClosingBoosterPopup() {
    DeselectBooster();
    CheckGameOver();
}

void GameControllerHexagonal::OnClearGame() {
    DropSelection();
    DestroyNextBlocks();
}

// A booster that emptied the board refills it from the previews; the game-over test does not
// wait for the drops, since the board is far from full.
void GameControllerHexagonal::OnBoostersComplete() {
    BaseGameController<GameState>::OnBoostersComplete();
    if (IsEmptyField()) SpawnBlocksFromNextBlocks(Guard([this] { SaveGame(); }));
    CheckGameOver();
}

void GameControllerHexagonal::ClearAllBlocks() {
    DropSelection();
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y) {
            NumberedBrick* brick = field(x, y).Get();
            if (!brick) continue;
            Ref<NumberedBrick> ref(brick);
            Ref<GameControllerHexagonal> self(this);
            const Cell cell{x, y};
            brick->DoDestroyAnimation([self, cell, ref] {
                if (self && self->field.InBounds(cell) && self->field.at(cell) == ref)
                    self->field.at(cell).Reset();
            });
        }
    DestroyNextBlocks();
}

Rect GameControllerHexagonal::KeyCellRect(Cell c) const {
    if (!fieldTransform) return {};
    const RectTransform& board = fieldTransform->transform();
    const Rect r = board.LocalRect();
    const Vec2 centre = CellPosition(c) + Vec2{r.x, r.y};
    const Vec2 half = GetHexSize() * 0.5f;
    const Affine toWorld = board.LocalToWorld();
    const Vec2 lo = toWorld.Apply(centre - half), hi = toWorld.Apply(centre + half);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

void GameControllerHexagonal::OnKeyPlay(Cell c) {
    if (!field.InBounds(c)) return;
    if (NumberedBrick* brick = field.at(c).Get())
        NumberBlock_OnPointerClick(brick);
    else if (Block* background = EmptyBlockAt(c))
        Block_OnPointerClick(background, c);
}

Component* GameControllerHexagonal::KeyTargetAt(Cell c) const {
    if (!field.InBounds(c)) return nullptr;
    if (NumberedBrick* brick = field.at(c).Get()) return brick;
    return EmptyBlockAt(c);
}

bool GameControllerHexagonal::OnKeyPutBack() {
    // A lesson that taught the pick waits for the send: the block it picked stays picked.
    if (!currentBrick || !lessonGate.IsOpen()) return false;
    DropSelection();
    return true;
}
