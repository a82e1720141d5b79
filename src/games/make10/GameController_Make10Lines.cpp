// The heart of Make10: the rows and columns that add up to exactly the target, the bricks sliding
// into one anchor that becomes the target and vanishes, the chain that follows, and its combo.
#include <algorithm>

#include "board/Helper.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "games/make10/GameController_Make10.h"
#include "vfx/DiamonVFX.h"
#include "vfx/InformationPopup.h"

namespace {
// Seconds between finding a line on the whole board and merging it. A line through the bricks
// handed to the other CheckLines merges at once, without this wait.
constexpr float kChainStep = 0.25f;
// Seconds a brick takes per cell, so the longest path sets the length of a merge: three cells take
// about 0.3.
constexpr float kSlideStep = 0.1f;
constexpr float kAfterSlides = 0.1f;
constexpr float kAnchorTime = 0.35f;  // the anchor's pop before it vanishes
constexpr float kComboTime = 5;
constexpr float kComboReward = 1.5f;
// Has to outlast the whole flight, as the reward is recycled when it runs out: pause 0.45, flight
// 0.9 and fade 0.15 make 1.5 of these 2 seconds.
constexpr float kRewardTime = 2;
constexpr float kRewardPause = 0.45f;
constexpr float kRewardFlight = 0.9f;
constexpr int kMergeScore = 10;
}  // namespace

// Appends to the list and does not clear it. When both the row and the column make the target, the
// brick at coords is listed twice.
int GameController_Make10::GetBrickLines(Cell coords, std::vector<Cell>& coordsToMerge) const {
    Make10Rules::Lines lines = Make10Rules::BrickLines(Numbers(), coords, maxNumber);
    coordsToMerge.insert(coordsToMerge.end(), lines.cells.begin(), lines.cells.end());
    return lines.count;
}

// Looks first at the lines through the given bricks, so that the merge gathers at one of them even
// when the board holds other lines. Null bricks are skipped.
void GameController_Make10::CheckLines(const std::vector<Ref<NumberedBrick>>& bricks, Callback onComplete) {
    std::vector<Cell> cells;
    for (const auto& brick : bricks)
        if (brick) cells.push_back(GetCoords(brick.Get()));
    const Make10Rules::Pick pick = Make10Rules::MostLines(Numbers(), cells, maxNumber);
    if (pick.lines.count > 0) {
        Merge(pick.cell, pick.lines.cells, std::move(onComplete));
        return;
    }
    // Needed even when these bricks make no line: the whole-board check is what frees the board,
    // pays the combo and calls onComplete.
    CheckLines(std::move(onComplete));
}

// Turns the chain: a line found here goes through Merge, AnimateMerge and FinishMerge and comes
// back here, with onComplete handed along the whole way. It is called once no line is left.
void GameController_Make10::CheckLines(Callback onComplete) {
    const Make10Rules::Numbers numbers = Numbers();
    const Make10Rules::Pick pick = Make10Rules::MostLines(numbers, Make10Rules::Occupied(numbers), maxNumber);
    if (pick.lines.count > 0) {
        // Drops wait from here on: the chain has begun.
        isAnimating = true;
        // The pick was made before the wait, so Merge checks it again on the board as it stands
        // then: cells emptied meanwhile are dropped, and a missing anchor leads to a new check.
        Helper::DelayedCall(this, kChainStep, Guard([this, pick, onComplete] {
                                Merge(pick.cell, pick.lines.cells, onComplete);
                            }));
        return;
    }
    isAnimating = false;
    // The combo is judged before the count is reset, and both happen before onComplete, so
    // whatever the callback starts begins a new count.
    ProcessMergeComboCount(mergeComboCount);
    mergeComboCount = 0;
    if (onComplete) onComplete();
}

// Takes the merging bricks off the field before anything moves, so the field already shows the
// result while their objects are still sliding. The anchor's object stays on screen until
// FinishMerge destroys it.
void GameController_Make10::Merge(Cell toMerge, std::vector<Cell> coordsToMerge, Callback onComplete) {
    Make10Rules::Numbers numbers = Numbers();
    // An empty cell or a repeated one would give a null brick in the loop below, because that loop
    // empties each cell it visits. Sliders filters out both, and the anchor too.
    const std::vector<Cell> sliders = Make10Rules::Sliders(numbers, toMerge, coordsToMerge);
    Ref<NumberedBrick> anchor = field.InBounds(toMerge) ? field.at(toMerge) : Ref<NumberedBrick>();
    if (!anchor) {
        // Nothing left to merge into: the board decides what comes next.
        CheckLines(std::move(onComplete));
        return;
    }
    field.at(toMerge).Reset();
    // The anchor's cell must count as free as well, being the last cell of the slide paths.
    numbers.at(toMerge) = 0;
    anchor->SetNumber(maxNumber);
    anchor->SetColorIndex(GetColorIndex(maxNumber));
    anchor->UpdateColors(themeSO.get());
    anchor->gameObject()->SetAsLastSibling();
    std::vector<BrickPath> paths;
    for (Cell c : sliders) {
        Ref<NumberedBrick> brick = field.at(c);
        brick->SetColorIndex(GetColorIndex(maxNumber));
        brick->UpdateColors(themeSO.get());
        field.at(c).Reset();
        numbers.at(c) = 0;
        // The path holds just the brick's own cell for now, as the starting point for the search
        // below.
        paths.push_back({brick, {c}});
    }
    // Paths are searched after all the sliders are off the numbers. In a row of 2, 3, 5 with the
    // anchor at 5, the 2 has to cross the cell of the 3, which would still block it in the loop
    // above.
    for (BrickPath& p : paths)
        p.path = Make10Rules::SlidePath(numbers, p.path.front(), toMerge, Neighbourhood());
    isAnimating = true;
    StartCoroutine(AnimateMerge(std::move(paths),
                                Guard([this, anchor, onComplete] { FinishMerge(anchor, onComplete); })));
}

// Starts all slides together and waits until the last one has reported back. The counter is shared
// because a tween's callback may run after this routine has ended.
Routine GameController_Make10::AnimateMerge(std::vector<BrickPath> brickPaths, Callback onComplete) {
    auto running = std::make_shared<int>(0);
    for (BrickPath& p : brickPaths) {
        // Counted before the slide starts, since a brick with an empty path reports back within
        // the call.
        ++*running;
        AnimateMerge(std::move(p), [running] { --*running; });
    }
    // A new game takes the sliders off the board; this chain then ends here.
    const unsigned generation = Generation();
    while (*running > 0) {
        // Leaving here skips onComplete, so the abandoned merge adds no score and starts no
        // further check.
        if (Generation() != generation) co_return;
        co_await NextFrame{};
    }
    co_await WaitForSeconds{kAfterSlides};
    if (onComplete) onComplete();
}

void GameController_Make10::AnimateMerge(BrickPath brickPath, Callback onComplete) {
    if (NumberedBrick* brick = brickPath.brick.Get()) brick->DisableNumber();
    StepAlong(brickPath.brick, std::move(brickPath.path), std::move(onComplete));
}

// Moves one cell per call and calls itself with the rest of the path when the tween ends. A path
// of three cells gives three tweens, and the fourth call finds it empty and destroys the brick. A
// brick that is already gone still reports completion, or the waiting routine would hang.
void GameController_Make10::StepAlong(Ref<NumberedBrick> brick, std::vector<Cell> path, Callback onComplete) {
    NumberedBrick* b = brick.Get();
    if (!b || path.empty()) {
        // At the anchor, or with no way there: the brick is gone.
        if (b) ::Destroy(b->gameObject());
        if (onComplete) onComplete();
        return;
    }
    const Vec2 next = CellPosition(path.front());
    path.erase(path.begin());
    Ref<GameController_Make10> self(this);
    b->DoLocalMove(next, kSlideStep, [self, brick, path = std::move(path), onComplete]() mutable {
        if (self) {
            self->StepAlong(brick, std::move(path), std::move(onComplete));
            return;
        }
        // Without the controller the slide stops here, but the counter must still go down.
        if (onComplete) onComplete();
    });
}

void GameController_Make10::FinishMerge(Ref<NumberedBrick> anchor, Callback onComplete) {
    PlaySound(SoundId::Merging);
    ++mergeComboCount;
    Callback merged = Guard([this, anchor, onComplete] {
        if (NumberedBrick* a = anchor.Get()) ::Destroy(a->gameObject());
        gameState->AddScore(kMergeScore);
        UpdateCounters();
        // Not saved here: a board cut mid-chain still has a line of ten on it. The drop is saved
        // once the chain is over, its combo paid.
        CheckLines(onComplete);
    });
    if (NumberedBrick* a = anchor.Get())
        a->DoMergingAnimation(kAnchorTime, merged);
    else
        merged();
}

void GameController_Make10::ProcessMergeComboCount(int count) {
    const std::string message = Make10Rules::ComboMessage(count);
    if (message.empty()) return;
    if (informationPopupTemplate) {
        GameObject* popup = pool.Spawn(*informationPopupTemplate, gameObject(), {0, 0});
        if (auto* info = popup->GetComponent<InformationPopup>()) info->Initialize(message);
        Ref<GameController_Make10> self(this);
        Ref<GameObject> target(popup);
        Helper::DelayedCall(this, kComboTime, [self, target] {
            if (self && target) self->pool.Recycle(target.Get());
        });
    }
    // Paid with the chain's end, in the frame the drop is saved; the flight to the counter only
    // shows it.
    PlayerProgress::Current().AddDiamons(count);
    Ref<GameController_Make10> self(this);
    Helper::DelayedCall(this, kComboReward, [self, count] {
        if (self) self->SpawnDiamonsReward(count, {0, 0});
    });
}

// Shows the flight and leaves the balance alone; the caller has already added the diamonds.
void GameController_Make10::SpawnDiamonsReward(int amount, Vec2 position) {
    if (!diamonRewardTemplate) return;
    PlaySound(SoundId::CollectDiamon);
    GameObject* reward = pool.Spawn(*diamonRewardTemplate, gameObject(), position);
    if (auto* vfx = reward->GetComponent<DiamonVFX>()) vfx->Initialize(amount);
    RectTransform& t = reward->transform();
    // Up to the diamond counter, shrinking on the way, and gone as it arrives.
    if (GameObject* bar = design.diamonBar.Get()) {
        const auto corners = bar->transform().WorldCorners();
        // The mean of two opposite corners: (2, 8) and (4, 10) give (3, 9).
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const Vec2 target = centre - transform().WorldPosition();
        Sequence s;
        s.AppendInterval(kRewardPause);
        s.Append(DOAnchorPos(t, target, kRewardFlight).SetEase(Ease::InBack));
        // Joined to the move, so the shrinking runs during the same 0.9 seconds; the fade is
        // appended and waits for both.
        s.Join(DOScale(t, 0.35f, kRewardFlight).SetEase(Ease::InQuad));
        if (auto* group = reward->GetComponent<CanvasGroup>()) {
            // A pooled reward may come back still faded out from its last flight.
            group->alpha = 1;
            s.Append(Tweens::To(
                group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.15f));
        }
    }
    Ref<GameController_Make10> self(this);
    Ref<GameObject> target(reward);
    Helper::DelayedCall(this, kRewardTime, [self, target] {
        if (self && target) self->pool.Recycle(target.Get());
    });
}
