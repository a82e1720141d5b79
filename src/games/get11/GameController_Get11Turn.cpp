// A turn of Get11Blocks: the tap, the merge with its converging slides, gravity, the refill and
// the game-over test.
#include <algorithm>

#include "board/Helper.h"
#include "engine/GameObject.h"
#include "games/get11/GameController_Get11.h"
#include "vfx/VfxManager.h"

using PathMerge::AfterAll;

// By identity rather than by position: a brick that is still sliding belongs to its cell.
Cell GameController_Get11::CellOf(const Block* block) const {
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 0; y < field.Height(); ++y)
            if (field(x, y).Get() == block) return {x, y};
    // A block that is in no cell of the field gets whatever cell GetCoords gives it.
    return GetCoords(block);
}

void GameController_Get11::OnClick(Block* block) {
    if (isBoosterSelected) {
        OnClickHighlightedTarget(block);
        return;
    }
    // A booster's own clearing and refill is a turn too.
    if (isAnimating || isProcessingBooster || !block) return;
    const Cell cell = CellOf(block);
    if (!lessonGate.Allows(cell)) {
        ShakeNoMove(field.InBounds(cell) ? field.at(cell).Get() : nullptr);
        return;
    }
    isMerging = true;
    Merge(cell, Guard([this] { SpawnNewBlocks(Guard([this] { CheckGameOver(); })); }));
}

void GameController_Get11::Merge(Cell cell, Callback onComplete) {
    OnMerge.Invoke(cell);
    isAnimating = true;
    const Get11Rules::MergePlan plan = Get11Rules::PlanMerge(Numbers(), cell, Neighbourhood());
    if (!plan.Merges()) {
        // A tap that merges nothing says so: the brick gives a short shake.
        if (isMerging) ShakeNoMove(field.InBounds(cell) ? field.at(cell).Get() : nullptr);
        isAnimating = false;
        isMerging = false;
        if (onComplete) onComplete();
        return;
    }
    if (isMerging) {
        RecordInput({ReplayInputKind::Act, cell.x, cell.y});
        AddGameState();
        isMerging = false;
    }
    std::vector<BlockPath> paths;
    for (size_t i = 1; i < plan.group.size(); ++i)
        paths.push_back({field.at(plan.group[i]), plan.paths[i - 1]});
    for (size_t i = 1; i < plan.group.size(); ++i) field.at(plan.group[i]).Reset();
    Ref<NumberedBrick> tapped = field.at(cell);
    AnimateMerge(std::move(paths), Guard([this, tapped, added = plan.addedScore, onComplete] {
                     FinishMerge(tapped, added, onComplete);
                 }));
}

void GameController_Get11::ShakeNoMove(NumberedBrick* brick) {
    if (!brick) return;
    GameObject* body = brick->gameObject()->Find("Body");
    RectTransform& t = body ? body->transform() : brick->transform();
    // One shake at a time, around the body's resting place.
    if (shake_.IsActive()) return;
    shake_ = DOShakePosition(t, 0.25f, 14, 12);
    PlaySound(SoundId::Error);
}

void GameController_Get11::AnimateMerge(std::vector<BlockPath> paths, Callback done) {
    PathMerge::Animate(*this, std::move(paths), std::move(done));
}

void GameController_Get11::FinishMerge(Ref<NumberedBrick> tapped, int64_t addedScore, Callback onComplete) {
    PlaySound(SoundId::Merging);
    // The flags are cleared before onComplete, because the refill that follows sets isAnimating
    // again for its own falls.
    auto afterGravity = [this, onComplete](std::vector<Cell>) {
        isAnimating = false;
        isMerging = false;
        if (onComplete) onComplete();
    };
    gameState->AddScore(addedScore);
    if (VfxManager* vfx = VfxManager::Instance(); vfx && tapped)
        vfx->SpawnScoreVfx(Helper::GainText(addedScore),
                           tapped->transform().WorldPosition() - Vec2{540, 960} + Vec2{0, 60}, nullptr);
    if (!tapped) {
        Normalize(afterGravity);
        return;
    }
    // Three bricks of 4 leave a 5 here and have added 12 points.
    const int64_t number = Get11Rules::Raised(tapped->Number());
    tapped->SetNumber(number);
    tapped->SetColorIndex(GetColorIndex(number));
    tapped->UpdateColors(themeSO.get());
    tapped->gameObject()->SetAsLastSibling();
    // Gravity waits for this animation, so the bricks above don't fall until it reports back.
    tapped->DoMergingAnimation(Guard([this, afterGravity] { Normalize(afterGravity); }));
}

void GameController_Get11::Normalize(CellsCallback done) {
    Get11Rules::Numbers numbers = Numbers();
    // Gravity is worked out on a copy of the numbers; the loop below then repeats the same drops
    // on the bricks.
    const std::vector<Get11Rules::Drop> drops = Get11Rules::ApplyGravity(numbers);
    if (drops.empty()) {
        if (done) done({});
        return;
    }
    auto moved = std::make_shared<std::vector<Cell>>();
    Callback landed = AfterAll(drops.size(), Guard([moved, done] {
                                   if (done) done(*moved);
                               }));
    for (const Get11Rules::Drop& drop : drops) {
        // The drops must be taken in the order listed, as a brick may land in a cell that an
        // earlier drop has just left. With bricks in rows 1 and 3 of a column, 1 goes to 0 first,
        // then 3 goes to 1. The field changes at once, ahead of the animation.
        Ref<NumberedBrick> brick = field.at(drop.from);
        field.at(drop.to) = brick;
        field.at(drop.from).Reset();
        moved->push_back(drop.to);
        brick->DoLocalMove(CellPosition(drop.to), [brick, landed] {
            if (brick) brick->DoLandingAnimation(landed);
        });
    }
}

void GameController_Get11::SpawnNewBlocks(Callback done) {
    isAnimating = true;
    const std::vector<Get11Rules::Arrival> arrivals = Get11Rules::PlanRefill(Numbers());
    if (arrivals.empty()) {
        isAnimating = false;
        if (done) done();
        SaveGame();
        return;
    }
    Callback landed = AfterAll(arrivals.size(), Guard([this, done] {
                                   isAnimating = false;
                                   if (done) done();
                               }));
    for (const Get11Rules::Arrival& a : arrivals) {
        NumberedBrick* brick = SpawnBlock(a.cell, GetRandomNumber());
        if (!brick) {
            // A brick that could not be made counts as landed; otherwise the countdown would never
            // finish and isAnimating would stay set.
            landed();
            continue;
        }
        brick->transform().anchoredPosition = CellPosition({a.cell.x, a.startRow});
        Ref<NumberedBrick> ref(brick);
        brick->DoLocalMove(CellPosition(a.cell), [ref, landed] {
            if (ref) ref->DoLandingAnimation(landed);
        });
    }
    // Runs without waiting for the falls to end; in a tapped turn CheckGameOver saves again after
    // the landing.
    SaveGame();
}
