/*
 * Makes a figure follow the pointer and return home. The shown position is touchPosition plus
 * currentOffset, summed in Update: the handlers move touchPosition while a coroutine glides
 * currentOffset. Awake must run first, as it caches the home position and scale that GlideHome and
 * ResetPosition go back to.
 */
#include "board/FigureController.h"

#include <cfloat>
#include <cmath>

#include "board/Helper.h"
#include "engine/GameObject.h"

void FigureController::Awake() {
    rect = &transform();
    offset = {0, verticalOffset};
    cachedPosition = rect->anchoredPosition;
    cachedScale = rect->localScale;
    touchPosition = cachedPosition;
    FigureInput* input = figureInput.Get();
    if (!input) return;
    Ref<FigureController> self(this);
    inputConnections.Add(input->OnPointerDownEvent.Subscribe([self](PointerEventData& e) {
        if (self) self->FigureInput_OnPointerDownEvent(e);
    }));
    inputConnections.Add(input->OnPointerClickEvent.Subscribe([self](PointerEventData& e) {
        if (self) self->FigureInput_OnPointerClickEvent(e);
    }));
    inputConnections.Add(input->OnPointerDragEvent.Subscribe([self](PointerEventData& e) {
        if (self) self->FigureInput_OnPointerDragEvent(e);
    }));
    inputConnections.Add(input->OnPointerUpEvent.Subscribe([self](PointerEventData& e) {
        if (self) self->FigureInput_OnPointerUpEvent(e);
    }));
}

void FigureController::Update() {
    if (Empty() || isBlocked) return;
    rect->anchoredPosition = touchPosition + currentOffset;
}

void FigureController::FigureInput_OnPointerDownEvent(PointerEventData& eventData) {
    if (Empty() || isBlocked) return;
    gameObject()->SetAsLastSibling();
    touchPosition = ScreenPointToAnchoredPosition(eventData.position);
    // The starting offset shows the figure at home: with home at 10 and touch at 30 it is -20, and
    // 30 - 20 = 10.
    LerpOffset(cachedPosition - touchPosition, offset);
    ScaleTo(Vec3::One());
    OnPointerDownEvent.Invoke(this);
}

void FigureController::FigureInput_OnPointerDragEvent(PointerEventData& eventData) {
    if (Empty() || isBlocked) return;
    touchPosition = ScreenPointToAnchoredPosition(eventData.position);
    OnPointerDragEvent.Invoke(this);
}

void FigureController::FigureInput_OnPointerUpEvent(PointerEventData&) {
    if (isBlocked) return;
    // Listeners run before GlideHome resets touchPosition, so they still see where the figure was
    // released.
    if (!Empty()) OnPointerUpEvent.Invoke(this);
    GlideHome();
}

void FigureController::GlideHome() {
    // The shown position stays put at this instant; only the offset glides home.
    currentOffset = touchPosition - cachedPosition + currentOffset;
    // Must follow the line above, which needs the old value. Touch 50, home 10 and offset 5 show
    // 55; the offset becomes 45, and 10 + 45 is still 55.
    touchPosition = cachedPosition;
    LerpOffset(currentOffset, {0, 0});
    ScaleTo(cachedScale);
}

void FigureController::HoldAt(Vec2 anchoredPosition) {
    if (Empty() || isBlocked) return;
    gameObject()->SetAsLastSibling();
    // The offset absorbs the jump of touchPosition, so the glide starts from where the figure is
    // shown.
    currentOffset = touchPosition + currentOffset - anchoredPosition;
    touchPosition = anchoredPosition;
    LerpOffset(currentOffset, {0, 0});
    ScaleTo(Vec3::One());
}

// Ends the glide of HoldAt at once, writing the position directly instead of waiting for Update.
void FigureController::SnapToHold() {
    StopAnimations();
    currentOffset = {0, 0};
    rect->localScale = Vec3::One();
    if (!Empty() && !isBlocked) rect->anchoredPosition = touchPosition;
}

Vec2 FigureController::ScreenPointToAnchoredPosition(Vec2 screenPoint) const {
    Vec2 local = screenPoint;
    if (GameObject* parent = gameObject()->parent())
        parent->transform().ScreenPointToLocalPoint(screenPoint, local);
    // The parent's local space is measured from its pivot, the anchored position from the
    // figure's anchor; the two differ by a constant.
    local -= rect->LocalPosition() - rect->anchoredPosition;
    const float radians = rect->localRotation * 0.017453292f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    float minY = FLT_MAX;
    for (const auto& block : blocks) {
        if (!block) continue;
        // Measured from the figure's pivot (the anchored position itself when anchored there).
        const Vec2 p = block->transform().LocalPosition();
        // Height of the block once the figure's rotation is applied: at 90 degrees a block at {1,
        // 0} has height 1.
        minY = std::min(minY, p.x * sn + p.y * cs);
    }
    if (minY == FLT_MAX) minY = 0;
    // Puts the lowest block at the touched point: with minY = -50, a touch at height 100 places
    // the figure at 150.
    return {local.x, local.y - minY};
}

void FigureController::ResetPosition() {
    // Stopped first, since a running animation would overwrite the values set below.
    StopAnimations();
    touchPosition = cachedPosition;
    currentOffset = {0, 0};
    rect->localScale = cachedScale;
    rect->anchoredPosition = cachedPosition;
}

void FigureController::Rotate(float rotation) {
    rect->localRotation = rotation;
    // The opposite turn cancels the figure's, so the blocks stay upright while their arrangement
    // rotates.
    for (const auto& block : blocks)
        if (block) block->transform().localRotation = -rotation;
}

void FigureController::LerpOffset(Vec2 from, Vec2 to) {
    // Two running glides would both write currentOffset, so the earlier one is stopped.
    StopCoroutine(lerpRoutine);
    Ref<FigureController> self(this);
    lerpRoutine = StartCoroutine(Helper::DoLerp(
        from, to,
        [self](Vec2 v) {
            if (self) self->currentOffset = v;
        },
        0.15f));
}

void FigureController::ScaleTo(Vec3 scale) {
    StopCoroutine(scaleRoutine);
    scaleRoutine = StartCoroutine(Helper::DoLocalScale(rect, scale, 0.1f));
}

void FigureController::StopAnimations() {
    StopCoroutine(lerpRoutine);
    StopCoroutine(scaleRoutine);
    lerpRoutine = {};
    scaleRoutine = {};
}
