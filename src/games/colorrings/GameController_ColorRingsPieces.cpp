// The piece of ColorRings: dealing it into the tray, the cells outlined while it is held, and the
// drop onto a cell.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/colorrings/GameController_ColorRings.h"

namespace {
constexpr float kTrayAppearTime = 0.25f;
}  // namespace

// Does nothing while a piece is in the tray, so callers need not check first. DrawLines passes the
// piece that CheckLines decided and stored; without one, SetNextRingState deals for the board as
// it is now.
void GameController_ColorRings::SpawnNextRing(std::optional<Places> states) {
    if (nextRingController || !nextRingTemplate || !nextRingParent) return;
    GameObject* go = Instantiate(*nextRingTemplate->gameObject(), nextRingParent.Get());
    go->name = "NextRing";
    auto* piece = go->GetComponent<NextRingController>();
    RectTransform& t = go->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    // OnKeyPutBack returns the piece to cachedPosition, so this has to match the anchored position
    // set above.
    piece->cachedPosition = {0, 0};
    RectTransform& tray = nextRingParent->transform();
    // The previous deal's tween may still be running on the same tray, and two tweens would fight
    // over its scale.
    trayTween_.Kill();
    tray.localScale = {0, 0, 1};
    trayTween_ = DOScale(tray, 1.f, kTrayAppearTime).SetEase(Ease::OutBack);
    if (auto* stack = dynamic_cast<RingsController*>(brickTemplate.Get())) piece->Init(*stack);
    // The handlers hold a Ref instead of this, so an event that arrives after the board is gone
    // does nothing.
    Ref<GameController_ColorRings> self(this);
    piece->OnPointerDownEvent.Subscribe([self](NextRingController* p) {
        if (self) self->OnPointerDown_NextRing(p);
    });
    piece->OnPointerUpEvent.Subscribe([self](NextRingController* p) {
        if (self) self->OnPointerUp_NextRing(p);
    });
    // Must be set before SetNextRingState, which finds the piece through this field and returns
    // when it is null.
    nextRingController = piece;
    GetProbabilities();
    SetNextRingState(states);
}

void GameController_ColorRings::SetNextRingState(std::optional<Places> states) {
    NextRingController* piece = nextRingController.Get();
    if (!piece) return;
    // A given piece with no ring at all would be a move that does nothing: one is dealt instead.
    if (states && *states != ColorRingsRules::kFree) {
        if (!ValidColors({(*states)[0], (*states)[1]})) {
            // No return here: after logging, control falls through to the deal below, so the tray
            // never keeps a piece whose colours were refused.
            Log::Error(RingsController::kNotEnoughColors);
        } else {
            piece->SetState(*states);
            return;
        }
    }
    piece->SetState(ColorRingsRules::NextPiece(Board(), colorsIndexes, probabilities));
}

// The list runs column by column: with 3 rows, cell (2, 1) is entry 2 * 3 + 1 = 7. A list whose
// size differs from columns x rows is ignored as a whole, while an unusable entry costs only its
// own cell.
void GameController_ColorRings::SetRingStateInField(const std::vector<ColorRingState>& ringStates) {
    const int rows = bricksCount.y;
    if (ringStates.size() != size_t(bricksCount.x) * size_t(rows)) return;
    for (int x = 0; x < bricksCount.x; ++x)
        for (int y = 0; y < rows; ++y) {
            const std::vector<int>& states = ringStates[size_t(x) * size_t(rows) + size_t(y)].states;
            Places places;
            RingsController* cell = CellAt({x, y});
            if (!cell || !RingsController::ToPlaces(states, places)) continue;
            // A colour the theme lacks could never leave the board.
            if (!ValidColors(states)) {
                Log::Error(RingsController::kNotEnoughColors);
                continue;
            }
            cell->Merge(places);
        }
}

void GameController_ColorRings::HighlightField(const NextRingController& piece, bool active) {
    const Places states = piece.States();
    for (int x = 0; x < ringControllerArray.Width(); ++x)
        for (int y = 0; y < ringControllerArray.Height(); ++y)
            if (RingsController* cell = ringControllerArray(x, y).Get()) {
                cell->Highlight(active && cell->CanMerge(states));
                if (!active) cell->HighlightTarget(false);
            }
    // Update acts only when the target differs from targetCell_. Without this reset, picking the
    // piece up again over the same cell would show no target outline.
    if (!active) targetCell_ = {-1, -1};
}

Cell GameController_ColorRings::PieceCell(const NextRingController& piece) const {
    const RectTransform& t = piece.transform();
    const Vec2 p = t.WorldPosition();
    return BrickPositionToCoords({p.x, p.y, 0}, t.pivot);
}

void GameController_ColorRings::Update() {
    const NextRingController* piece = nextRingController.Get();
    Cell target{-1, -1};
    if (piece && piece->IsHeld() && !isBoosterSelected) {
        const Cell c = PieceCell(*piece);
        if (const RingsController* cell = CellAt(c);
            cell && cell->CanMerge(piece->States()) && lessonGate.Allows(c))
            target = c;
    }
    // {-1, -1} stands for no target. Moving from (0, 1) to a cell that cannot take the piece
    // therefore clears the outline on (0, 1) and sets no new one.
    if (target == targetCell_) return;
    if (RingsController* old = CellAt(targetCell_)) old->HighlightTarget(false);
    if (RingsController* now = CellAt(target)) now->HighlightTarget(true);
    targetCell_ = target;
}

void GameController_ColorRings::OnPointerDown_NextRing(NextRingController* piece) {
    if (!piece || piece != nextRingController.Get()) return;
    if (isBoosterSelected) {
        // With a booster selected the press offers the piece as the booster's target and does not
        // start a drag.
        OnClickHighlightedTarget(piece);
        return;
    }
    // Picked up while the tray still grows in: it is held at full size from now on.
    trayTween_.Kill();
    if (nextRingParent) nextRingParent->transform().localScale = Vec3::One();
    HighlightField(*piece, true);
}

void GameController_ColorRings::OnPointerUp_NextRing(NextRingController* piece) {
    if (!piece || piece != nextRingController.Get()) return;
    keyHolding_ = false;
    // Outlines come down before the early returns, so a refused drop leaves none behind.
    HighlightField(*piece, false);
    if (isBoosterSelected) return;
    const Cell at = PieceCell(*piece);
    RingsController* cell = CellAt(at);
    const Places places = piece->States();
    // Off the board, onto a cell without room or, in a lesson, off the taught cell: the piece
    // glides home and nothing changes.
    if (!cell || !cell->CanMerge(places) || !lessonGate.Allows(at)) return;
    // Released before CheckLines, because SpawnNextRing deals nothing while this is set. The local
    // pointer still serves for Clear() below.
    nextRingController.Reset();
    RecordInput({ReplayInputKind::Act, at.x, at.y});
    // Comes before Merge and the saves that follow, so the undo step holds the cells and piece as
    // they stood before this drop.
    AddGameState();
    // CheckLines uses this cell's position as the origin of the diamond reward.
    currentRing = cell;
    cell->Merge(places);
    OnMergedRing.Invoke();
    piece->Clear();
    PlaySound(SoundId::Landing);
    CheckLines();
    // CheckLines has already taken the completed colours off the cells, so a drop that fills the
    // last place but completes a line is judged on the cleared board.
    CheckGameOver();
    SaveGame();
}
