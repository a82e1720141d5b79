/*
 * Turns horizontal pointer travel into commands: a press resets the state, drags raise steps, and
 * the click raises a swipe or a drop only if no step came before it.
 */
#include "board/PointerInputController.h"

void PointerInputController::OnPointerDown(PointerEventData& eventData) {
    isMoved = false;
    lastMoveCallback = eventData.position;
}

void PointerInputController::OnDrag(PointerEventData& eventData) {
    // Distance is measured from the last step, so small drags add up: with a threshold of 80,
    // moves of 50 and then 40 pixels give one step.
    const float d = eventData.position.x - lastMoveCallback.x;
    if (d >= moveThreshold)
        OnRight();
    else if (d <= -moveThreshold)
        OnLeft();
    else
        return;
    isMoved = true;
    lastMoveCallback = eventData.position;
}

void PointerInputController::OnPointerClick(PointerEventData& eventData) {
    if (isMoved) return;
    const float d = eventData.position.x - eventData.pressPosition.x;
    if (d > swipeThreshold)
        OnRight();
    else if (d < -swipeThreshold)
        OnLeft();
    else
        OnDown();
}
