// The merge chain: merge steps, the slides of each group into its centre, gravity towards the top
// row, and the rewards at the end of a chain.
#include <algorithm>

#include "audio/SoundCollection.h"
#include "board/Helper.h"
#include "boosters/BoostersHelper.h"
#include "engine/GameObject.h"
#include "games/x2blocks/GameController_X2Block.h"
#include "games/x2blocks/NewBlockUnlockedPopup.h"
#include "vfx/VfxManager.h"

namespace {
// PlayMergeStepSound asks for the source's current pitch plus this, and ResetMergePitch puts the
// original pitch back when the chain ends.
constexpr float kDeltaPitch = 0.1f;
}

// One call of Merge: its groups and what runs when the last of them has merged.
struct GameController_X2Block::MergeStep {
    int animationsLeft = 0;
    // Starts with the cells of all groups; AfterMergingAnimation drops the emptied ones, and the
    // rest are looked at again after gravity.
    std::vector<Cell> coordsForMergeListTEMP;
    // Lets just one group's callback start the gravity pass.
    bool gravityStarted = false;
    std::function<void()> onComplete;
};

struct GameController_X2Block::MergeGroupRun {
    Cell centerCoordinate;
    Ref<X2Block> centerBlock;
    // The partner cells without the centre, whereas areaSize counts the centre too: a centre with
    // two partners gives two cells here and an areaSize of 3.
    std::vector<Cell> coordsWillBeNullAfterMerge;
    int areaSize = 0;
};

// One round of the chain: groups are planned, partners slide into their centres, then
// AfterMergingAnimation runs gravity and calls Merge again with new candidates. The chain ends
// when a plan has no groups. isMerging stays set across the rounds and keeps launches out.
void GameController_X2Block::Merge(std::vector<Cell> centerCoordinateList, std::function<void()> onComplete) {
    isMerging = true;
    auto step = std::make_shared<MergeStep>();
    step->onComplete = std::move(onComplete);
    const X2BlockRules::Numbers numbers = Numbers();
    std::vector<X2BlockRules::MergeGroup> groups =
        X2BlockRules::PlanMergeStep(numbers, centerCoordinateList, mergingCoordinateList, Adjacency());
    if (groups.empty()) {
        EndChain(std::move(step->onComplete));
        return;
    }
    // Every group is counted before any starts, so a slide that ends at once cannot close the step early.
    step->animationsLeft = int(groups.size());
    for (const auto& g : groups)
        step->coordsForMergeListTEMP.insert(step->coordsForMergeListTEMP.end(), g.area.begin(), g.area.end());
    for (const auto& g : groups) {
        auto run = std::make_shared<MergeGroupRun>();
        run->centerCoordinate = g.centre;
        run->centerBlock = static_cast<X2Block*>(field.at(g.centre).Get());
        run->areaSize = int(g.area.size());
        auto paths = std::make_shared<std::vector<BlockPath>>();
        const int64_t n = numbers.at(g.centre);
        // Index 0 is skipped because the area's first cell is taken as the centre, which stays.
        for (size_t i = 1; i < g.area.size(); ++i) {
            const Cell p = g.area[i];
            run->coordsWillBeNullAfterMerge.push_back(p);
            // The route may cross cells that hold the centre's number. Its first entry is dropped
            // so that no round is spent on the starting cell, and the centre stands in when
            // nothing is left.
            std::vector<Cell> path = WaveAlgorithm::GetPath(numbers, p, g.centre, Adjacency(),
                                                            [n](const int64_t& v) { return v == n; });
            if (!path.empty()) path.erase(path.begin());
            if (path.empty()) path.push_back(g.centre);
            paths->push_back({static_cast<X2Block*>(field.at(p).Get()), std::move(path)});
        }
        AnimateMerge(paths, Guard([this, step, run] { CompleteGroup(step, run); }));
    }
}

// Up one per round, down once at the end: partners are direct neighbours of their centre, so
// every slide here is one round and the count comes back to where it was.
void GameController_X2Block::AnimateMerge(std::shared_ptr<std::vector<BlockPath>> paths,
                                          std::function<void()> done) {
    // The last path stands for all of them here, which works while they are equally long. The
    // partners are destroyed now; CompleteGroup, run through done, empties their field cells.
    if (paths->empty() || paths->back().paths.empty()) {
        for (BlockPath& p : *paths)
            if (p.block) ::Destroy(p.block->gameObject());
        --animateCount;
        if (done) done();
        return;
    }
    ++animateCount;
    auto again = Guard([this, paths, done] { AnimateMerge(paths, done); });
    // The next round starts once every path has reported, so a block that is gone must call join
    // as well or the chain would hang.
    auto join = BoostersHelper::Join(paths->size(), again);
    for (BlockPath& p : *paths) {
        const Cell next = p.paths.front();
        p.paths.erase(p.paths.begin());
        if (!p.block) {
            join();
            continue;
        }
        p.block->DoLocalMove(GetBlockAnchoredPosition({float(next.x), float(next.y)}), join);
    }
}

void GameController_X2Block::CompleteGroup(std::shared_ptr<MergeStep> step,
                                           std::shared_ptr<MergeGroupRun> group) {
    // One sound for the whole step, when its last group arrives.
    if (--step->animationsLeft == 0) PlayMergeStepSound();
    const Cell c = group->centerCoordinate;
    std::erase(mergingCoordinateList, c);
    for (Cell p : group->coordsWillBeNullAfterMerge) {
        std::erase(mergingCoordinateList, p);
        field.at(p).Reset();
    }
    // Counts groups, not steps: two groups merging in the same step add 2.
    ++mergeComboCount;
    X2Block* centre = group->centerBlock.Get();
    // A lost centre still has to report, or the chain could stop without reaching gravity or
    // EndChain.
    if (!centre) {
        AfterMergingAnimation(step);
        return;
    }
    const int64_t number = X2BlockRules::MergedNumber(centre->Number(), group->areaSize);
    centre->SetNumber(number);
    centre->gameObject()->SetAsLastSibling();
    centre->SetColorIndex(GetColorIndexByNumber(number));
    centre->UpdateColors(themeSO.get());
    centre->DoMergingAnimation(0.15f, Guard([this, step] { AfterMergingAnimation(step); }));
    AddScore(number);
    ShowPoints(centre, number);
}

void GameController_X2Block::AfterMergingAnimation(std::shared_ptr<MergeStep> step) {
    std::erase_if(step->coordsForMergeListTEMP,
                  [this](Cell c) { return !field.InBounds(c) || !field.at(c); });
    // animationsLeft falls before the centre's merging animation starts, so with two groups both
    // callbacks can find it at 0; the first starts gravity and the second stops at gravityStarted.
    if (step->animationsLeft != 0 || step->gravityStarted) return;
    step->gravityStarted = true;
    Normalize([this, step](std::vector<Cell> moved) {
        // Candidates for the next round are the cells that blocks slid to, plus the cells of this
        // step that were still filled before gravity.
        std::vector<Cell> next = std::move(moved);
        next.insert(next.end(), step->coordsForMergeListTEMP.begin(), step->coordsForMergeListTEMP.end());
        Merge(GetAllBlocksWithTheSameNumber(next), step->onComplete);
    });
}

void GameController_X2Block::Normalize(std::function<void(std::vector<Cell>)> done) {
    if (isNormalizing) return;
    isNormalizing = true;
    ++animateCount;
    const std::vector<X2BlockRules::GravityMove> moves = X2BlockRules::PlanGravity(Numbers());
    auto moved = std::make_shared<std::vector<Cell>>();
    for (const auto& m : moves) moved->push_back(m.to);
    auto finish = Guard([this, moved, done] {
        isNormalizing = false;
        --animateCount;
        if (done) done(*moved);
    });
    // With no moves, no block would ever report to the join below, so finish is called directly.
    if (moves.empty()) {
        finish();
        return;
    }
    // Every slide lasts the same time; the pass ends when the last block has landed.
    auto landed = BoostersHelper::Join(moves.size(), finish);
    for (const auto& m : moves) {
        Ref<NumberedBrick> block = field.at(m.from);
        // Source cells are emptied at the start and targets filled on arrival. With blocks at y 1
        // and 2 moving to 2 and 3, clearing y 2 only on arrival could wipe the block that had just
        // come from 1.
        field.at(m.from).Reset();
        const Cell to = m.to;
        block->DoLocalMove(
            GetBlockAnchoredPosition({float(to.x), float(to.y)}), Guard([this, block, to, landed] {
                if (!block) {
                    landed();
                    return;
                }
                field.at(to) = block;
                if (block->coordinateText)
                    block->coordinateText->text = std::to_string(to.x) + "," + std::to_string(to.y);
                block->DoLandingAnimation(landed);
            }));
    }
}

std::vector<Cell> GameController_X2Block::GetAllBlocksWithTheSameNumber(
    const std::vector<Cell>& cells) const {
    return X2BlockRules::WithEqualNeighbourhoods(Numbers(), cells, Adjacency());
}

// An unlocked block's popup takes the place of the combo reward, and neither comes while
// animateCount shows a running animation. isMerging is cleared before onComplete, so the end of
// the turn no longer sees a merge in progress.
void GameController_X2Block::EndChain(std::function<void()> onComplete) {
    mergingCoordinateList.clear();
    SaveGame();
    if (animateCount == 0) {
        if (IsNewBlockUnlocked())
            ShowNewBlockUnlockedPopup();
        else
            ProcessMergeComboCount(mergeComboCount);
    }
    ResetMergePitch();
    isMerging = false;
    if (onComplete) onComplete();
}

// Does more than answer: it refreshes the highest-block indicators and raises highestNumber, so a
// new record is reported once. With minNumberForUnlock and highestNumber both 512, a 1024 in the
// field stores 1024 and returns true; the next call on the same field returns false.
bool GameController_X2Block::IsNewBlockUnlocked() {
    const int64_t h = GetHighestNumberInField();
    for (int x = 0; x < field.Width(); ++x)
        for (int y = 1; y < field.Height(); ++y)
            if (auto* b = static_cast<X2Block*>(field(x, y).Get()))
                b->ShowHighestBlockIndicator(b->Number() == h && h >= minNumberForUnlock);
    if (highestNumber >= h || h < minNumberForUnlock) return false;
    highestNumber = h;
    return true;
}

void GameController_X2Block::ShowNewBlockUnlockedPopup() {
    if (!newBlockUnlockedPopup) return;
    newBlockUnlockedPopup->Initialize(highestNumber);
    newBlockUnlockedPopup->Show(nullptr, true);
}

void GameController_X2Block::ProcessMergeComboCount(int count) {
    const std::string message = X2BlockRules::ComboMessage(count);
    if (message.empty()) return;
    // A rewarded count is zeroed, while one without a message stays until the next landing resets
    // it.
    mergeComboCount = 0;
    VfxManager* vfx = VfxManager::Instance();
    if (!vfx) return;
    vfx->SpawnInformationVfx(message, {0, 0}, nullptr);
    // Hosted by the effects manager, so the reward still arrives when the board closes meanwhile.
    Helper::DelayedCall(vfx, 1.f, [count] {
        if (VfxManager* v = VfxManager::Instance()) v->SpawnDiamonsVfx(count, {0, 0}, nullptr);
    });
}

// "+N" over the block that scored, on the effects layer (offsets from the canvas's middle).
void GameController_X2Block::ShowPoints(const X2Block* block, int64_t points) {
    VfxManager* vfx = VfxManager::Instance();
    if (!vfx || !block) return;
    // Half of a 1080 by 1920 canvas is taken off and 60 added upwards: a block at (540, 1000) puts
    // the text at offset (0, 100).
    vfx->SpawnScoreVfx(Helper::GainText(points),
                       block->transform().WorldPosition() - Vec2{540, 960} + Vec2{0, 60}, nullptr);
}

void GameController_X2Block::PlayMergeStepSound() {
    PlaySfx* sfx = soundCollection ? soundCollection->GetSfx(SoundId::Merging) : nullptr;
    if (!sfx || !sfx->source) return;
    sfx->Play(sfx->source->pitch + kDeltaPitch);
}

void GameController_X2Block::ResetMergePitch() {
    PlaySfx* sfx = soundCollection ? soundCollection->GetSfx(SoundId::Merging) : nullptr;
    if (sfx && sfx->source) sfx->source->pitch = mergeSfxPitchOriginal;
}
